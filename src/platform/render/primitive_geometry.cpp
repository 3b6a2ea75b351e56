#include "platform/render/primitive_geometry.h"

#include <array>
#include <cstring>
#include <map>

namespace engine::render {
namespace {

// Few segments: the game's look is low-poly, and faceted shapes show their faces on purpose.
constexpr int kRoundSegments = 16; // a multiple of four, so round shapes reach the cube on every side
constexpr int kSphereRings = 8;

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) { return cross(b - a, c - a).normalized(); }

void triangle(Geometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    g.push_back({a, n});
    g.push_back({b, n});
    g.push_back({c, n});
}

void triangle(Geometry& g, Vec3 a, Vec3 b, Vec3 c) { triangle(g, a, b, c, faceNormal(a, b, c)); }

void triangle(Geometry& g, Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc, bool smooth) {
    if (!smooth) return triangle(g, a, b, c);
    g.push_back({a, na});
    g.push_back({b, nb});
    g.push_back({c, nc});
}

// Two triangles of a quad a b c d given counter-clockwise as seen from outside, with the first one's
// normal for both (the same to the bit, so the face's corners can be shared).
void quadFace(Geometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 n = faceNormal(a, b, c);
    triangle(g, a, b, c, n);
    triangle(g, a, c, d, n);
}

Vec3 ring(int i, int segments, float radius, float y) {
    float angle = 2 * kPi * float(i) / float(segments);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A surface of revolution through the profile points (radius, height), from bottom to top; the
// normals of a smooth surface come from the profile's slope. Closing caps are separate.
void revolve(Geometry& g, const std::vector<Vec2>& profile, bool smooth) {
    const int n = kRoundSegments;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        Vec2 p0 = profile[k], p1 = profile[k + 1];
        // Normal of the profile edge in the (radius, height) plane, pointing outward.
        auto normalAt = [&](size_t at, int i) {
            Vec2 prev = profile[at == 0 ? 0 : at - 1], next = profile[at + 1 < profile.size() ? at + 1 : at];
            Vec2 t = (next - prev).normalized();
            Vec2 out{t.y, -t.x};
            float angle = 2 * kPi * float(i) / float(n);
            return Vec3{std::cos(angle) * out.x, out.y, std::sin(angle) * out.x}.normalized();
        };
        for (int i = 0; i < n; ++i) {
            Vec3 a = ring(i, n, p0.x, p0.y), b = ring(i + 1, n, p0.x, p0.y);
            Vec3 c = ring(i + 1, n, p1.x, p1.y), d = ring(i, n, p1.x, p1.y);
            Vec3 na = normalAt(k, i), nb = normalAt(k, i + 1), nc = normalAt(k + 1, i + 1), nd = normalAt(k + 1, i);
            // Seen from outside the ring runs clockwise with growing angle, so b comes before a. A
            // faceted band's quad is flat: both halves take the first one's normal.
            if (!smooth && p0.x > 1e-6f && p1.x > 1e-6f) {
                const Vec3 face = faceNormal(b, a, d);
                triangle(g, b, a, d, face);
                triangle(g, b, d, c, face);
                continue;
            }
            if (p0.x > 1e-6f) triangle(g, b, nb, a, na, d, nd, smooth);
            if (p1.x > 1e-6f) triangle(g, b, nb, d, nd, c, nc, smooth);
        }
    }
}

void cap(Geometry& g, float radius, float y, bool up) {
    const int n = kRoundSegments;
    Vec3 centre{0, y, 0};
    for (int i = 0; i < n; ++i) {
        Vec3 a = ring(i, n, radius, y), b = ring(i + 1, n, radius, y);
        if (up)
            triangle(g, centre, b, a);
        else
            triangle(g, centre, a, b);
    }
}

std::vector<Vec2> arc(float radius, float centreY, float fromDeg, float toDeg, int steps, float heightScale) {
    std::vector<Vec2> out;
    for (int s = 0; s <= steps; ++s) {
        float a = (fromDeg + (toDeg - fromDeg) * float(s) / float(steps)) * kDegToRad;
        out.push_back({std::cos(a) * radius, centreY + std::sin(a) * radius * heightScale});
    }
    return out;
}

} // namespace

Geometry boxGeometry() {
    Geometry g;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    quadFace(g, p[0], p[3], p[2], p[1]); // -Z
    quadFace(g, p[5], p[6], p[7], p[4]); // +Z
    quadFace(g, p[4], p[7], p[3], p[0]); // -X
    quadFace(g, p[1], p[2], p[6], p[5]); // +X
    quadFace(g, p[3], p[7], p[6], p[2]); // +Y
    quadFace(g, p[4], p[0], p[1], p[5]); // -Y
    return g;
}

Geometry sphereGeometry(bool smooth) {
    Geometry g;
    revolve(g, arc(0.5f, 0, -90, 90, kSphereRings, 1), smooth);
    return g;
}

Geometry cylinderGeometry(bool smooth) {
    Geometry g;
    revolve(g, {{0.5f, -0.5f}, {0.5f, 0.5f}}, smooth);
    cap(g, 0.5f, 0.5f, true);
    cap(g, 0.5f, -0.5f, false);
    return g;
}

Geometry coneGeometry(bool smooth) {
    Geometry g;
    revolve(g, {{0.5f, -0.5f}, {0.0f, 0.5f}}, smooth);
    cap(g, 0.5f, -0.5f, false);
    return g;
}

Geometry capsuleGeometry(bool smooth) {
    // Ends a quarter of the height each: half spheres flattened to that height.
    std::vector<Vec2> profile = arc(0.5f, -0.25f, -90, 0, 4, 0.5f);
    std::vector<Vec2> top = arc(0.5f, 0.25f, 0, 90, 4, 0.5f);
    profile.insert(profile.end(), top.begin(), top.end());
    Geometry g;
    revolve(g, profile, smooth);
    return g;
}

Geometry planeGeometry() {
    Geometry g;
    quadFace(g, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    return g;
}

Geometry quadGeometry() {
    Geometry g;
    quadFace(g, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return g;
}

namespace {

// The bits of the three floats (the browser build's library has no std::bit_cast).
std::array<uint32_t, 3> bitsOf(Vec3 v) {
    const float xyz[3] = {v.x, v.y, v.z};
    std::array<uint32_t, 3> bits;
    std::memcpy(bits.data(), xyz, sizeof xyz);
    return bits;
}

} // namespace

IndexedGeometry shareCorners(const Geometry& triangles) {
    IndexedGeometry out;
    std::map<std::pair<std::array<uint32_t, 3>, std::array<uint32_t, 3>>, uint16_t> seen;
    out.indices.reserve(triangles.size());
    for (const GeometryVertex& v : triangles) {
        auto [at, added] = seen.try_emplace({bitsOf(v.position), bitsOf(v.normal)}, uint16_t(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        out.indices.push_back(at->second);
    }
    return out;
}

IndexedGeometry shareCornersLitByLast(const Geometry& triangles) {
    IndexedGeometry out;
    // The corners at each position; a corner's normal is settled once a triangle ends on it.
    std::map<std::array<uint32_t, 3>, std::vector<uint16_t>> atPosition;
    std::vector<bool> settled;
    auto add = [&](const GeometryVertex& v, bool settle) {
        const auto index = uint16_t(out.vertices.size());
        out.vertices.push_back(v);
        settled.push_back(settle);
        atPosition[bitsOf(v.position)].push_back(index);
        return index;
    };
    // A corner at this position that already carries `normal`, or failing that one still free.
    auto lastCorner = [&](Vec3 position, Vec3 normal) -> int {
        auto it = atPosition.find(bitsOf(position));
        if (it == atPosition.end()) return -1;
        for (uint16_t i : it->second)
            if (settled[i] && bitsOf(out.vertices[i].normal) == bitsOf(normal)) return i;
        for (uint16_t i : it->second)
            if (!settled[i]) return i;
        return -1;
    };
    auto anyCorner = [&](const GeometryVertex& v) {
        auto it = atPosition.find(bitsOf(v.position));
        return it != atPosition.end() ? it->second.front() : add(v, false);
    };
    out.indices.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const GeometryVertex* corners = &triangles[t];
        const Vec3 normal = corners[0].normal;
        // Keep the triangle as it is where its own last corner will do; else turn it.
        int turn = 0, last = -1;
        for (int k : {0, 1, 2}) {
            last = lastCorner(corners[(2 + k) % 3].position, normal);
            if (last >= 0) {
                turn = k;
                break;
            }
        }
        if (last < 0) {
            turn = 0;
            last = add(corners[2], true);
        }
        out.vertices[size_t(last)].normal = normal;
        settled[size_t(last)] = true;
        // Turned by `turn`, the corners run (turn, turn + 1, turn + 2): the same winding.
        out.indices.push_back(anyCorner(corners[turn % 3]));
        out.indices.push_back(anyCorner(corners[(turn + 1) % 3]));
        out.indices.push_back(uint16_t(last));
    }
    return out;
}

} // namespace engine::render
