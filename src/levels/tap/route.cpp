// One plane's route, stepped at the physics rate. Its moves are kept as the game's tweens are: each
// reads its start value at its first update and writes its value every step, in the order they were
// made, so at the second marker of a U-turn the newer turn wins over the older leg that still runs.
// Contacts are box overlaps tested after the moves of a step, and a marker counts when it is entered.
#include "levels/tap/route.h"

#include "levels/tap/rules.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

namespace rules = tap_rules;
using engine::Vec2;

constexpr double kStep = 0.02;          // the physics step
constexpr double kGiveUpSeconds = 120;  // far beyond any route; a plane at rest ends the trace sooner
constexpr float kWalkerRadius = 0.6f;   // a pedestrian's body, round

Vec2 forwardOf(float yaw) {
    const float r = yaw * engine::kDegToRad;
    return {std::sin(r), std::cos(r)};
}


// Half extent of a box (half sizes across and along, facing `forward`) on an axis.
float extentOn(Vec2 axis, Vec2 half, Vec2 forward) {
    const Vec2 right{forward.y, -forward.x};
    return half.x * std::abs(dot(axis, right)) + half.y * std::abs(dot(axis, forward));
}

struct Box {
    Vec2 centre, half;
    float yaw = 0;
};

Box aabb(Vec2 min, Vec2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f, 0}; }

bool overlap(const Box& a, const Box& b) { return tapBoxesOverlap(a.centre, a.half, a.yaw, b.centre, b.half, b.yaw); }

Vec2 ground(engine::Vec3 v) { return {v.x, v.z}; }

// A move of the body as the game's tweens make it: position or yaw from the value it finds when it
// begins to an end fixed when it was made.
struct Move {
    bool position = true;
    double begins = 0, seconds = 0;
    Vec2 toCentre;
    float toYaw = 0;
    bool begun = false, done = false;
    Vec2 fromCentre;
    float fromYaw = 0;
    int group = 0; // moves started together (a tap, a turn) end together
};

class RouteTrace {
public:
    RouteTrace(const TapLevel& level, int plane, std::vector<TapPose>* poses)
        : level_(level), index_(plane), plane_(level.planes[size_t(plane)]), poses_(poses),
          distance_(rules::planeDistance(level)), seconds_(rules::planeSeconds(level)) {
        pose_.centre = ground(rules::cellCentre(level, plane_.cell));
        pose_.yaw = tapHeadingYaw(plane_.heading);
        turn_ = plane_.turn;
        const float hw = rules::halfWidth(level), hd = rules::halfDepth(level);
        const float g = rules::kBorderGap, t = rules::kBorderThickness;
        borders_ = {aabb({-(hw + g + t), hd + g}, {hw + g + t, hd + g + t}),
                    aabb({-(hw + g + t), -(hd + g + t)}, {hw + g + t, -(hd + g)}),
                    aabb({hw + g, -(hd + g)}, {hw + g + t, hd + g}),
                    aabb({-(hw + g + t), -(hd + g)}, {-(hw + g), hd + g})};
        for (const TapCell& m : level.markers) {
            const Vec2 c = ground(rules::cellCentre(level, m));
            const Vec2 h{rules::kMarkerSize * 0.5f, rules::kMarkerSize * 0.5f};
            markers_.push_back({c, h, 0});
        }
        inside_.assign(markers_.size(), false);
        for (const TapPedestrian& w : level.pedestrians) {
            const Vec2 a = ground(rules::cellCentre(level, w.from)), b = ground(rules::cellCentre(level, w.to));
            const Vec2 r{kWalkerRadius, kWalkerRadius};
            walks_.push_back(aabb(Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - r, Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + r));
        }
        for (const TapPlane& p : level.planes)
            others_.push_back({ground(rules::cellCentre(level, p.cell)), planeHalf(), tapHeadingYaw(p.heading)});
    }

    TapRoute run() {
        // The tap: a straight move along the nose, begun by the next physics step.
        tapGroup_ = nextGroup_++;
        moves_.push_back(straight(kStep, pose_.centre + forwardOf(pose_.yaw) * distance_, seconds_, tapGroup_));
        for (double t = kStep; t < kGiveUpSeconds; t += kStep) {
            now_ = t;
            if (rearmAt_ >= 0 && t + 1e-9 >= rearmAt_) {
                armed_ = true;
                rearmAt_ = -1;
            }
            advance();
            if (poses_) poses_->push_back(pose_);
            noteCell();
            if (contacts()) {
                route_.leaves = true;
                route_.seconds = float(t);
                return route_;
            }
            if (std::all_of(moves_.begin(), moves_.end(), [](const Move& m) { return m.done; })) break;
        }
        route_.seconds = float(now_);
        return route_;
    }

private:
    static Vec2 planeHalf() { return {rules::kPlaneWidth * 0.5f, rules::kPlaneLength * 0.5f}; }

    Move straight(double begins, Vec2 to, double seconds, int group) const {
        Move m;
        m.position = true;
        m.begins = begins;
        m.seconds = seconds;
        m.toCentre = to;
        m.group = group;
        return m;
    }

    void advance() {
        for (Move& m : moves_) {
            if (m.done || now_ + 1e-9 < m.begins) continue;
            if (!m.begun) {
                m.begun = true;
                m.fromCentre = pose_.centre;
                m.fromYaw = pose_.yaw;
            }
            const double f = m.seconds <= 0 ? 1.0 : std::clamp((now_ - m.begins) / m.seconds, 0.0, 1.0);
            if (m.position) pose_.centre = m.fromCentre + (m.toCentre - m.fromCentre) * float(f);
            else pose_.yaw = m.fromYaw + (m.toYaw - m.fromYaw) * float(f);
            if (f >= 1.0) m.done = true;
        }
    }

    void noteCell() {
        const float col = pose_.centre.x / rules::kCellSize + float(level_.columns - 1) * 0.5f;
        const float row = pose_.centre.y / rules::kCellSize + float(level_.rows - 1) * 0.5f;
        const TapCell c{int(std::lround(col)), int(std::lround(row))};
        if (!insideField(level_, c)) return;
        if (route_.cells.empty() || !(route_.cells.back() == c)) route_.cells.push_back(c);
    }

    // True once the border is touched.
    bool contacts() {
        const Box body{pose_.centre, planeHalf(), pose_.yaw};
        for (size_t m = 0; m < markers_.size(); ++m) {
            const bool in = overlap(body, markers_[m]);
            if (in && !inside_[m]) {
                if (std::find(route_.markers.begin(), route_.markers.end(), int(m)) == route_.markers.end())
                    route_.markers.push_back(int(m));
                markerEntered();
            }
            inside_[m] = in;
        }
        for (size_t j = 0; j < others_.size(); ++j)
            if (int(j) != index_ && overlap(body, others_[j]) &&
                std::find(route_.blockers.begin(), route_.blockers.end(), int(j)) == route_.blockers.end())
                route_.blockers.push_back(int(j));
        for (size_t w = 0; w < walks_.size(); ++w)
            if (overlap(body, walks_[w]) && std::find(route_.walks.begin(), route_.walks.end(), int(w)) == route_.walks.end())
                route_.walks.push_back(int(w));
        return std::any_of(borders_.begin(), borders_.end(), [&](const Box& b) { return overlap(body, b); });
    }

    void markerEntered() {
        if (!armed_) {
            route_.markersIgnored += rearmAt_ >= 0;
            return;
        }
        armed_ = false;
        if (turn_ < 1 || turn_ > 4) return; // straight on, and every later marker ignored
        // The tap's moves stop where they are; a turn's leg is not among them.
        for (Move& m : moves_)
            if (m.group == tapGroup_) m.done = true;
        const bool right = turn_ == 1 || turn_ == 3;
        turn_ = turn_ == 3 ? 1 : (turn_ == 4 ? 2 : 0);
        turnFrom(right ? 90.0f : -90.0f);
        ++route_.turns;
        rearmAt_ = now_ + (plane_.closeUturn ? rules::kCloseRearmSeconds : rules::kRearmSeconds);
    }

    // The swing with its advance along the old heading, then the leg along the world axis of the new
    // heading, aimed from where the plane met the marker.
    void turnFrom(float angle) {
        const Vec2 p = pose_.centre, f = forwardOf(pose_.yaw);
        const float h = pose_.yaw;
        const float snapped = std::fmod(360.0f + std::nearbyint((h + angle) / 90.0f) * 90.0f, 360.0f);
        const Vec2 d = forwardOf(snapped);
        const Vec2 axis{std::round(d.x), std::round(d.y)};
        const int group = nextGroup_++;
        const double begins = now_ + kStep;
        moves_.push_back(straight(begins, p + f * rules::kDistanceForTurn, rules::kTurnSeconds, group));
        Move spin;
        spin.position = false;
        spin.begins = begins;
        spin.seconds = rules::kTurnSeconds;
        spin.toYaw = h + angle;
        spin.group = group;
        moves_.push_back(spin);
        moves_.push_back(straight(begins + rules::kTurnSeconds, p + axis * distance_, seconds_, group));
    }

    const TapLevel& level_;
    int index_;
    TapPlane plane_;
    std::vector<TapPose>* poses_;
    float distance_, seconds_;
    TapPose pose_;
    int turn_ = 0;
    bool armed_ = true;
    double rearmAt_ = -1;
    double now_ = 0;
    std::vector<Move> moves_;
    int tapGroup_ = 0, nextGroup_ = 0;
    std::vector<Box> borders_, markers_, walks_, others_;
    std::vector<bool> inside_;
    TapRoute route_;
};

} // namespace

bool tapBoxesOverlap(Vec2 a, Vec2 halfA, float yawA, Vec2 b, Vec2 halfB, float yawB) {
    const Vec2 fa = forwardOf(yawA), fb = forwardOf(yawB);
    const Vec2 axes[] = {fa, {fa.y, -fa.x}, fb, {fb.y, -fb.x}};
    const Vec2 between = b - a;
    for (const Vec2& axis : axes)
        if (std::abs(dot(between, axis)) >= extentOn(axis, halfA, fa) + extentOn(axis, halfB, fb)) return false;
    return true;
}

TapRoute traceTapRoute(const TapLevel& level, int plane, std::vector<TapPose>* poses) {
    if (plane < 0 || plane >= int(level.planes.size())) return {};
    return RouteTrace(level, plane, poses).run();
}

} // namespace content
