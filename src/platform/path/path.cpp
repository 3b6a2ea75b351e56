#include "platform/path/path.h"

#include "platform/core/object.h"
#include "platform/path/spline.h"

#include <algorithm>
#include <cstring>

namespace engine {

void Path::visit(FieldVisitor& v) {
    v.field("points", points);
    v.field("smooth", smooth);
    v.field("closed", closed);
}

namespace {

// Points with the very same bits are equal without a compare each; others are compared as numbers.
bool samePoints(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    if (a.size() != b.size()) return false;
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0) return true;
    return a == b;
}

} // namespace

// Makes the cache current for a public call and trusts it until the call returns: the lookups it makes
// meanwhile would only find it current again, as nothing in between moves the path or changes its points.
class Path::HeldCache {
public:
    explicit HeldCache(const Path& path) : path_(path), outer_(path.cacheHeld_), cache_(path.cache()) {
        path.cacheHeld_ = true;
    }
    ~HeldCache() { path_.cacheHeld_ = outer_; }
    HeldCache(const HeldCache&) = delete;
    HeldCache& operator=(const HeldCache&) = delete;
    const Cache& operator*() const { return cache_; }

private:
    const Path& path_;
    bool outer_;
    const Cache& cache_;
};

const Path::Cache& Path::cache() const {
    if (cacheHeld_) return cache_;
    Cache& c = cache_;
    const Transform& t = transform();
    // A live object whose world version stands has the matrix it had: no need to make and compare it.
    const bool placed = c.valid && object().alive() && c.worldVersion == t.worldVersion();
    Mat4 toWorld = placed ? c.toWorld : t.localToWorld();
    if (c.valid && c.smooth == smooth && c.closed == closed && samePoints(c.localPoints, points) &&
        (placed || std::equal(std::begin(c.toWorld.m), std::end(c.toWorld.m), std::begin(toWorld.m)))) {
        c.worldVersion = t.worldVersion();
        return c;
    }
    c.worldVersion = t.worldVersion();
    c.localPoints = points;
    c.smooth = smooth;
    c.closed = closed;
    c.toWorld = toWorld;
    c.world.clear();
    for (const Vec3& p : points) c.world.push_back(toWorld.transformPoint(p));
    c.valid = true;
    // The table is built from positions, so it needs the world points above first.
    c.distances.assign(1, 0.0f);
    const int steps = segmentCount() * kTableSteps;
    Vec3 previous = positionAtNative(0);
    for (int j = 1; j <= steps; ++j) {
        Vec3 p = positionAtNative(float(j) / kTableSteps);
        c.distances.push_back(c.distances.back() + distance(previous, p));
        previous = p;
    }
    return c;
}

int Path::segmentCount() const {
    int n = int(points.size());
    if (closed) return n >= 2 ? n : 0;
    return std::max(n - 1, 0);
}

float Path::length() const { return cache().distances.back(); }

float Path::maxPosition(PathUnit unit) const {
    if (segmentCount() == 0) return 0;
    switch (unit) {
    case PathUnit::Native:
        return float(segmentCount());
    case PathUnit::Distance:
        return length();
    case PathUnit::Normalized:
        return 1;
    }
    return 0;
}

float Path::standardize(float position, PathUnit unit) const {
    float m = maxPosition(unit);
    if (m <= 0) return 0;
    if (!closed) return clampf(position, 0, m);
    float r = std::fmod(position, m);
    if (r < 0) r += m;
    return r >= m ? 0 : r; // -tiny + m rounds up to m
}

float Path::nativeToDistance(float native) const {
    const Cache& c = cache();
    const int last = int(c.distances.size()) - 1;
    if (last <= 0) return 0;
    float at = native * kTableSteps;
    int j = std::clamp(int(at), 0, last - 1);
    return lerp(c.distances[j], c.distances[j + 1], clamp01(at - float(j)));
}

float Path::distanceToNative(float d) const {
    const Cache& c = cache();
    const int last = int(c.distances.size()) - 1;
    if (last <= 0 || c.distances.back() <= 0) return 0;
    int j = int(std::upper_bound(c.distances.begin(), c.distances.end(), d) - c.distances.begin()) - 1;
    j = std::clamp(j, 0, last - 1);
    float span = c.distances[j + 1] - c.distances[j];
    float f = span > 0 ? clamp01((d - c.distances[j]) / span) : 0;
    return (float(j) + f) / kTableSteps;
}

float Path::toNativeUnits(float position, PathUnit unit) const {
    const HeldCache held(*this);
    float p = standardize(position, unit);
    switch (unit) {
    case PathUnit::Native:
        return p;
    case PathUnit::Distance:
        return distanceToNative(p);
    case PathUnit::Normalized:
        return distanceToNative(p * length());
    }
    return p;
}

float Path::fromNativeUnits(float native, PathUnit unit) const {
    const HeldCache held(*this);
    float u = standardize(native, PathUnit::Native);
    switch (unit) {
    case PathUnit::Native:
        return u;
    case PathUnit::Distance:
        return nativeToDistance(u);
    case PathUnit::Normalized: {
        float l = length();
        return l > 0 ? nativeToDistance(u) / l : 0;
    }
    }
    return u;
}

void Path::segmentPoints(const Cache& c, int i, Vec3 (&p)[4]) const {
    const int n = int(c.world.size());
    // Wrapped round; the neighbours asked for lie at most a lap off, so a compare does without a division.
    auto at = [&](int k) {
        const int wrapped = k < 0 ? k + n : k >= n ? k - n : k;
        return c.world[size_t(wrapped >= 0 && wrapped < n ? wrapped : ((k % n) + n) % n)];
    };
    p[1] = at(i);
    p[2] = at(i + 1);
    if (c.closed) {
        p[0] = at(i - 1);
        p[3] = at(i + 2);
    } else {
        // Mirrored neighbours keep the ends from bending towards nothing.
        p[0] = i > 0 ? at(i - 1) : p[1] * 2.0f - p[2];
        p[3] = i + 2 < n ? at(i + 2) : p[2] * 2.0f - p[1];
    }
}

void Path::locate(float native, int& segment, float& t) const {
    segment = std::clamp(int(std::floor(native)), 0, std::max(segmentCount() - 1, 0));
    t = clamp01(native - float(segment));
}

bool Path::segmentAt(float native, Vec3 (&p)[4], float& t) const {
    if (segmentCount() == 0) return false;
    int segment;
    locate(standardize(native, PathUnit::Native), segment, t);
    segmentPoints(cache_, segment, p);
    return true;
}

Vec3 Path::positionOn(const Vec3 (&p)[4], float t) const {
    return cache_.smooth ? catmullRom(p[0], p[1], p[2], p[3], t) : lerp(p[1], p[2], t);
}

Vec3 Path::tangentOn(const Vec3 (&p)[4], float t) const {
    Vec3 chord = p[2] - p[1];
    if (!cache_.smooth) return chord;
    Vec3 tangent = catmullRomTangent(p[0], p[1], p[2], p[3], t);
    // Repeated points make the curve stop for an instant; the chord still says where it goes.
    return tangent.lengthSquared() > 1e-12f ? tangent : chord;
}

Vec3 Path::positionAtNative(float native) const {
    const Cache& c = cache_; // callers made sure it is current
    if (c.world.empty()) return transform().position();
    Vec3 p[4];
    float t;
    if (!segmentAt(native, p, t)) return c.world[0];
    return positionOn(p, t);
}

Vec3 Path::evaluatePosition(float position, PathUnit unit) const {
    const HeldCache held(*this);
    return positionAtNative(toNativeUnits(position, unit));
}

Vec3 Path::tangentAtNative(float native) const {
    Vec3 p[4];
    float t;
    return segmentAt(native, p, t) ? tangentOn(p, t) : Vec3::zero();
}

Vec3 Path::evaluateTangent(float position, PathUnit unit) const {
    const HeldCache held(*this);
    return tangentAtNative(toNativeUnits(position, unit));
}

Quat Path::orientationAlong(const Vec3& tangent) const {
    if (tangent.lengthSquared() <= 1e-12f) return transform().rotation();
    return Quat::lookRotation(tangent, Vec3::up());
}

Quat Path::evaluateOrientation(float position, PathUnit unit) const {
    return orientationAlong(evaluateTangent(position, unit));
}

void Path::evaluatePlacement(float position, PathUnit unit, Vec3& worldPosition, Quat& orientation) const {
    const HeldCache held(*this);
    const Cache& c = *held;
    Vec3 p[4];
    float t;
    if (segmentAt(toNativeUnits(position, unit), p, t)) {
        worldPosition = positionOn(p, t);
        orientation = orientationAlong(tangentOn(p, t));
    } else {
        worldPosition = c.world.empty() ? transform().position() : c.world[0];
        orientation = orientationAlong(Vec3::zero());
    }
}

float Path::findClosestPosition(const Vec3& worldPoint, int startSegment, int samplesPerSegment) const {
    const HeldCache held(*this);
    const int segments = segmentCount();
    if (segments == 0) return 0;
    const int start = std::clamp(startSegment, 0, segments - 1);
    const int samples = std::max(samplesPerSegment, 1);
    auto distanceSq = [&](float native) { return (positionAtNative(native) - worldPoint).lengthSquared(); };

    float best = float(start);
    float bestDistance = distanceSq(best);
    for (int s = start; s < segments; ++s) {
        for (int k = s == start ? 1 : 0; k <= samples; ++k) {
            float u = float(s) + float(k) / float(samples);
            float d = distanceSq(u);
            if (d < bestDistance) {
                best = u;
                bestDistance = d;
            }
        }
    }

    // The nearest point lies between the best sample's neighbours, where the offset to the point
    // turns from behind to ahead of the direction of travel. Bisecting on that sign resolves far finer
    // than comparing squared distances, which round away the small along-path part.
    const float step = 1.0f / float(samples);
    float lo = best - step, hi = best + step;
    if (!closed || start > 0) { // a closed path searched whole may look past its start
        lo = std::max(lo, float(start));
        hi = std::min(hi, float(segments));
    }
    // Position and tangent from one lookup of the segment (there is one: the path has segments).
    auto slope = [&](float native) {
        Vec3 p[4];
        float t;
        segmentAt(native, p, t);
        return dot(positionOn(p, t) - worldPoint, tangentOn(p, t));
    };
    float found = best;
    if (slope(lo) < 0 && slope(hi) > 0) {
        for (int i = 0; i < 40; ++i) {
            float mid = 0.5f * (lo + hi);
            (slope(mid) < 0 ? lo : hi) = mid;
        }
        float mid = 0.5f * (lo + hi);
        if (distanceSq(mid) <= bestDistance * (1 + 1e-6f)) found = mid;
    }
    return standardize(found, PathUnit::Native);
}

} // namespace engine
