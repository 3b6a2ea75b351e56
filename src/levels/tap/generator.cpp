// The tap generator. A route does not depend on the other planes, so each plane's route is traced once,
// alone on the field, and who waits for whom follows from box overlaps between a route and the stands.
#include "levels/tap/generator.h"

#include "levels/text.h"
#include "levels/tap/rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace content {

namespace {

namespace rules = tap_rules;
using engine::Vec2;

// Builds a tap level by random search that keeps a winnable set of planes at each step. Builder
// first lays walks, some markers and the mix of turn kinds, then adds planes through addBest,
// which draws candidates, traces their routes in trial and scores the whole set in evaluate.
// Further rounds replace single planes until the score reaches the target, and finish checks the
// assembled level afresh. All choices draw from one random stream, so adding, dropping or
// reordering a draw changes the level a seed gives.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x7F4A7C15ull) {}
    // A SplitMix64 step: the state advances by a constant and the mixing works on a copy, so the
    // output never feeds back. The unsigned arithmetic is meant to wrap.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. With n of 0 or less it returns 0 and takes nothing from the stream.
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    bool percent(int p) { return below(100) < p; }

private:
    uint64_t state_;
};

// Clockwise and in the order of the enum's values, because candidate turns a heading by adding to
// its number and indexing here.
constexpr TapHeading kHeadings[] = {TapHeading::North, TapHeading::East, TapHeading::South, TapHeading::West};

int turnsPromised(int code) { return code == 0 ? 0 : (code <= 2 ? 1 : 2); }

// A plane with its route traced alone on the field.
struct Placed {
    TapPlane plane;
    // The poses along the route, tested against the other planes' stands in routeTouches.
    std::vector<TapPose> poses;
    // Indices into the level's marker list, which therefore may only grow at its end until finish
    // has read them.
    std::vector<int> markers;
};

struct Score {
    int depth = 0, blocked = 0;
    bool solved = false;
    // Both parts are capped at what was asked, so excess in one cannot hide a lack in the other.
    // Asked for depth 3 and 4 blocked, a set with depth 5 and 2 blocked scores 10 * 3 + 2 = 32
    // against a target of 34. An unsolved set scores -1, below any solved one.
    int value(const TapGenerateOptions& o) const {
        return solved ? 10 * std::min(depth, o.depth) + std::min(blocked, o.blocked) : -1;
    }
};

class Builder {
public:
    explicit Builder(const TapGenerateOptions& o) : o_(o), random_(o.seed) {
        level_.columns = o.columns;
        level_.rows = o.rows;
        // A placeholder; finish sets the real limit once the planes are known.
        level_.moves = 1;
    }

    TapGenerated run() {
        TapGenerated out;
        if (!layWalks()) return fail(out, cat("no room for ", o_.pedestrians, " pedestrians"));
        layMarkers();
        allotTurns();
        for (int k = 0; k < o_.planes; ++k)
            if (!addBest(std::nullopt)) return fail(out, cat("no room for plane ", k, " that keeps the level winnable"));
        Score score = evaluate(placed_);
        int round = 0;
        // Because of the caps in Score::value, the target is met only when depth and blocked
        // planes both reach what was asked.
        for (; round < o_.rounds && score.value(o_) < target(); ++round) {
            const int k = random_.below(int(placed_.size()));
            // A refused replacement leaves placed_ as it was, so the old score still holds.
            if (addBest(k)) score = evaluate(placed_);
        }
        out.rounds = round;
        if (score.depth < o_.depth || score.blocked < o_.blocked)
            return fail(out, cat("reached depth ", score.depth, " and ", score.blocked, " blocked after ", round,
                                 " changes, asked for depth ", o_.depth, " and ", o_.blocked, " blocked"));
        finish(out);
        return out;
    }

private:
    int target() const { return 10 * o_.depth + o_.blocked; }

    TapGenerated& fail(TapGenerated& out, std::string why) {
        out.ok = false;
        out.problem = std::move(why);
        return out;
    }

    // Braces evaluate left to right, so the column is drawn before the row whatever the compiler.
    TapCell randomCell() { return {random_.below(level_.columns), random_.below(level_.rows)}; }

    bool onWalk(TapCell c) const {
        for (const TapPedestrian& w : level_.pedestrians)
            for (TapCell x : tapPedestrianCells(w))
                if (x == c) return true;
        return false;
    }
    bool isMarker(TapCell c) const { return std::find(level_.markers.begin(), level_.markers.end(), c) != level_.markers.end(); }
    // The plane about to be replaced is passed as `except`, so its own cell counts as free for its
    // successor.
    bool hasPlane(TapCell c, std::optional<int> except) const {
        for (size_t i = 0; i < placed_.size(); ++i)
            if ((!except || int(i) != *except) && placed_[i].plane.cell == c) return true;
        return false;
    }

    // Walks of two or three cells along a row or a column, apart from each other.
    bool layWalks() {
        for (int w = 0; w < o_.pedestrians; ++w) {
            bool laid = false;
            for (int attempt = 0; attempt < 200 && !laid; ++attempt) {
                const TapCell from = randomCell();
                const TapCell step = tapHeadingStep(kHeadings[random_.below(4)]);
                // One or two steps from the start, so two or three cells. The start is inside the
                // field and the walk is straight, so checking the far end covers the cells
                // between.
                const TapCell to = from + step * (1 + random_.below(2));
                if (!insideField(level_, to)) continue;
                TapPedestrian walker{from, to, 1.5f + 0.5f * float(random_.below(4))};
                // Cells of two walks must be more than one step apart, counted along rows and
                // columns: side by side is refused, diagonal neighbours are allowed.
                bool clear = true;
                for (TapCell c : tapPedestrianCells(walker))
                    for (const TapPedestrian& other : level_.pedestrians)
                        for (TapCell x : tapPedestrianCells(other))
                            clear = clear && std::abs(x.column - c.column) + std::abs(x.row - c.row) > 1;
                if (!clear) continue;
                level_.pedestrians.push_back(walker);
                laid = true;
            }
            if (!laid) return false;
        }
        return true;
    }

    // Half the markers at random; the planes that turn paint the rest where they need them.
    void layMarkers() {
        // Half is rounded down, so 5 markers give 2 here. The cap on attempts ends the loop on a
        // crowded field, which then simply starts with fewer.
        for (int m = 0, attempt = 0; m < o_.markers / 2 && attempt < 400; ++attempt) {
            const TapCell c = randomCell();
            if (isMarker(c) || onWalk(c)) continue;
            level_.markers.push_back(c);
            ++m;
        }
    }

    // How many planes turn once and twice is fixed up front, so every level shows the arrows asked.
    void allotTurns() {
        // With 10 planes, 20 percent U-turns and 30 percent single turns, this gives 2 U-turns, 3
        // single turns and 5 straight planes. The minimum below keeps the two groups from
        // exceeding the planes when the percentages add up to more than 100.
        const int uturns = int(std::lround(o_.planes * o_.uturnPercent / 100.0));
        const int turns = std::min(o_.planes - uturns, int(std::lround(o_.planes * o_.turnPercent / 100.0)));
        for (int k = 0; k < o_.planes; ++k) kinds_.push_back(k < uturns ? 2 : (k < uturns + turns ? 1 : 0));
        // A Fisher-Yates shuffle, so that the kind of a plane does not follow from how early it is
        // placed.
        for (size_t k = kinds_.size(); k > 1; --k) std::swap(kinds_[k - 1], kinds_[size_t(random_.below(int(k)))]);
    }

    int randomCode(int kind) {
        if (kind == 2) return 3 + random_.below(2);
        if (kind == 1) return 1 + random_.below(2);
        return 0;
    }

    struct Candidate {
        TapPlane plane;
        std::vector<TapCell> newMarkers; // painted for it
    };

    // A cell that already has a marker passes, as the caller then reuses it instead of painting
    // another.
    bool freeForMarker(TapCell c, const Candidate& k, std::optional<int> replacing) const {
        return insideField(level_, c) && !onWalk(c) && !hasPlane(c, replacing) && !(c == k.plane.cell);
    }

    // A random plane. One with a turn code stands on a marker's lane facing it, or has its markers
    // painted where its turns are to be (while the level's markers last).
    std::optional<Candidate> candidate(int slot, std::optional<int> replacing) {
        Candidate k;
        TapPlane& p = k.plane;
        // The kind belongs to the slot, so a replacement turns as often as the plane it replaces
        // and the mix set by allotTurns survives.
        p.turn = randomCode(kinds_[size_t(slot)]);
        p.heading = kHeadings[random_.below(4)];
        p.closeUturn = p.turn >= 3 && random_.percent(o_.closePercent);
        const int reach = std::max(level_.columns, level_.rows) - 1;
        if (p.turn != 0 && !level_.markers.empty() && random_.percent(50)) {
            const TapCell m = level_.markers[size_t(random_.below(int(level_.markers.size())))];
            // Steps back from the marker against the heading, so the plane faces it. On a 5 x 7
            // field the distance is 1 to 6; a cell that falls outside is dropped by the test
            // below.
            p.cell = m + tapHeadingStep(p.heading) * -(1 + random_.below(reach));
        } else {
            p.cell = randomCell();
        }
        if (!insideField(level_, p.cell) || isMarker(p.cell) || onWalk(p.cell) || hasPlane(p.cell, replacing))
            return std::nullopt;
        // The remaining turning planes paint nothing and depend on markers already there; trace
        // rejects them if they do not turn as promised.
        if (p.turn != 0 && random_.percent(60)) {
            const TapCell first = p.cell + tapHeadingStep(p.heading) * (1 + random_.below(3));
            if (!freeForMarker(first, k, replacing)) return std::nullopt;
            if (!isMarker(first)) k.newMarkers.push_back(first);
            if (p.turn >= 3) {
                // Code 3 turns one place clockwise and code 4 one place back, written as +3 to
                // stay positive. East (1) with code 4 gives (1 + 3) % 4 = 0, North.
                const TapHeading turned = kHeadings[(int(p.heading) + (p.turn == 3 ? 1 : 3)) % 4];
                // A close U-turn has its second marker on the next cell, a wide one two or three
                // cells on.
                const TapCell second = first + tapHeadingStep(turned) * (p.closeUturn ? 1 : 2 + random_.below(2));
                if (!freeForMarker(second, k, replacing)) return std::nullopt;
                if (!isMarker(second) && !(second == first)) k.newMarkers.push_back(second);
            }
            // Markers painted for planes since replaced remain in the list until finish, so they
            // still use up this budget.
            if (int(level_.markers.size() + k.newMarkers.size()) > o_.markers) return std::nullopt;
        }
        return k;
    }

    // The plane's route alone on the field, if it leaves, crosses no walk and keeps its arrow's promise.
    std::optional<Placed> trace(const TapPlane& p, const std::vector<TapCell>& markers) const {
        // The copy keeps the pedestrians, which is how a route that crosses a walk shows up in
        // r.walks.
        TapLevel alone = level_;
        alone.markers = markers;
        alone.planes = {p};
        Placed out{p, {}, {}};
        TapRoute r = traceTapRoute(alone, 0, &out.poses);
        if (!r.leaves || !r.walks.empty() || r.turns != turnsPromised(p.turn)) return std::nullopt;
        if (p.closeUturn) {
            // Close only where it changes the route.
            alone.planes[0].closeUturn = false;
            // The same plane is traced without the flag; if cells and turns come out equal, the
            // flag means nothing and the candidate is dropped.
            const TapRoute wide = traceTapRoute(alone, 0);
            if (wide.cells == r.cells && wide.turns == r.turns) return std::nullopt;
        }
        out.markers = r.markers;
        return out;
    }

    // The planes with the candidate in place, every route traced again when it brings new markers.
    std::optional<std::vector<Placed>> trial(const Candidate& k, std::optional<int> replacing) const {
        // New markers go after the existing ones, so the indices stored in the other planes stay
        // valid.
        std::vector<TapCell> markers = level_.markers;
        markers.insert(markers.end(), k.newMarkers.begin(), k.newMarkers.end());
        std::optional<Placed> traced = trace(k.plane, markers);
        if (!traced) return std::nullopt;
        // Works on a copy, so a rejected candidate leaves placed_ untouched.
        std::vector<Placed> planes = placed_;
        if (replacing) planes[size_t(*replacing)] = std::move(*traced);
        else planes.push_back(std::move(*traced));
        // A new marker can lie on another plane's route and turn it. Without new markers the
        // stored routes still hold, since a route does not depend on other planes.
        if (!k.newMarkers.empty())
            for (Placed& other : planes) {
                if (&other == &planes[replacing ? size_t(*replacing) : planes.size() - 1]) continue;
                std::optional<Placed> again = trace(other.plane, markers);
                // One plane that no longer leaves or breaks its arrow's promise rejects the whole
                // trial.
                if (!again) return std::nullopt;
                other = std::move(*again);
            }
        return planes;
    }

    static bool routeTouches(const Placed& mover, const TapPlane& stand, const TapLevel& level) {
        const engine::Vec3 c3 = rules::cellCentre(level, stand.cell);
        const Vec2 c{c3.x, c3.z};
        const Vec2 half{rules::kPlaneWidth * 0.5f, rules::kPlaneLength * 0.5f};
        constexpr float kReach = 3.6f; // two half-diagonals of a plane's box
        // The cheap distance test comes first, so the box overlap is worked out only for poses
        // near the stand.
        for (const TapPose& pose : mover.poses)
            if ((pose.centre - c).length() < kReach &&
                tapBoxesOverlap(pose.centre, half, pose.yaw, c, half, tapHeadingYaw(stand.heading)))
                return true;
        return false;
    }

    TapAnalysis analysis(const std::vector<Placed>& planes) const {
        TapAnalysis a;
        for (size_t i = 0; i < planes.size(); ++i) {
            TapRoute r;
            // Planes get into the set only through trace, which refuses routes that do not leave,
            // so this and the untrapped mark below need no new trace.
            r.leaves = true;
            // If the route of plane 0 meets the stands of planes 1 and 2, its blockers are {1, 2},
            // and it counts once as blocked at the start.
            for (size_t j = 0; j < planes.size(); ++j)
                if (i != j && routeTouches(planes[i], planes[j].plane, level_)) r.blockers.push_back(int(j));
            a.blockedAtStart += !r.blockers.empty();
            a.routes.push_back(std::move(r));
            a.trapped.push_back(false);
        }
        return a;
    }

    Score evaluate(const std::vector<Placed>& planes) const {
        const TapAnalysis a = analysis(planes);
        const TapSolution s = solveTapRoutes(a);
        return {s.depth, a.blockedAtStart, s.status == TapSolveStatus::Solved};
    }

    // Adds a plane (or replaces plane `replacing`) by the best of a few candidates; false when none keeps
    // the level winnable, or, when replacing, none is as good as the plane there.
    bool addBest(std::optional<int> replacing) {
        // Failing to add a plane ends the whole run, while a failed replacement costs one round,
        // hence the larger number of tries for adding.
        const int tries = replacing ? 40 : 150;
        // A baseline of 0 for an added plane accepts any solved set and turns down the -1 of an
        // unsolved one.
        const int baseline = replacing ? evaluate(placed_).value(o_) : 0;
        std::optional<std::vector<Placed>> best;
        std::vector<TapCell> bestMarkers;
        int bestValue = -1;
        for (int t = 0; t < tries; ++t) {
            std::optional<Candidate> k = candidate(replacing ? *replacing : int(placed_.size()), replacing);
            if (!k) continue;
            std::optional<std::vector<Placed>> planes = trial(*k, replacing);
            if (!planes) continue;
            const int value = evaluate(*planes).value(o_);
            // Strictly greater, so the first of several equal candidates is kept.
            if (value > bestValue) {
                best = std::move(planes);
                bestMarkers = k->newMarkers;
                bestValue = value;
            }
        }
        // A replacement may drift sideways, never down.
        if (!best || bestValue < baseline) return false;
        placed_ = std::move(*best);
        // Appended in the same order as in trial, which makes the marker indices traced there
        // right for the level's own list.
        level_.markers.insert(level_.markers.end(), bestMarkers.begin(), bestMarkers.end());
        return true;
    }

    // Drops markers no route meets, sets the limit and proves the level with the real tracer.
    void finish(TapGenerated& out) {
        std::vector<bool> used(level_.markers.size(), false);
        for (const Placed& p : placed_)
            for (int m : p.markers) used[size_t(m)] = true;
        std::vector<TapCell> kept;
        for (size_t m = 0; m < level_.markers.size(); ++m)
            if (used[m]) kept.push_back(level_.markers[m]);
        // From here on the marker indices in placed_ no longer match the list, so they must not be
        // read again.
        level_.markers = kept;
        level_.planes.clear();
        for (const Placed& p : placed_) level_.planes.push_back(p.plane);
        // Eight planes with a margin of 2 get 8 + 2 + 1 = 11 moves, unless the format's maximum is
        // lower.
        level_.moves = std::min(tap_limits::kMaxMoves, int(placed_.size()) + o_.margin + 1);
        if (auto problem = checkTapLevel(level_)) {
            fail(out, cat("made an unsound level: ", problem->field, " ", problem->message));
            return;
        }
        const TapAnalysis a = analyseTapLevel(level_);
        out.solution = solveTapRoutes(a);
        out.blocked = a.blockedAtStart;
        // Stored before the solver's verdict is tested, so a level that is not won can still be
        // looked at by the caller.
        out.level = level_;
        if (out.solution.status != TapSolveStatus::Solved) {
            fail(out, cat("the level made is not won: ", out.solution.problem));
            return;
        }
        out.ok = true;
    }

    // A reference, so the options must outlive the Builder; generateTapLevel keeps its adjusted
    // copy alive for the whole run.
    const TapGenerateOptions& o_;
    Random random_;
    TapLevel level_;
    std::vector<Placed> placed_;
    std::vector<int> kinds_; // per plane: 0 straight, 1 one turn, 2 a U-turn
};

} // namespace

// Clamps a copy of the options into the format's limits. Columns and rows come first because the
// cap on planes is half the cells: a 5 x 7 field holds at most 17. At least one plane is kept, so
// the rounds have something to replace. Depth, blocked planes, margin and rounds go through as
// given.
TapGenerated generateTapLevel(const TapGenerateOptions& options) {
    TapGenerateOptions o = options;
    o.columns = std::clamp(o.columns, tap_limits::kMinColumns, tap_limits::kMaxColumns);
    o.rows = std::clamp(o.rows, tap_limits::kMinRows, tap_limits::kMaxRows);
    o.planes = std::clamp(o.planes, 1, std::min(tap_limits::kMaxPlanes, o.columns * o.rows / 2));
    o.markers = std::clamp(o.markers, 0, tap_limits::kMaxMarkers);
    o.pedestrians = std::clamp(o.pedestrians, 0, tap_limits::kMaxPedestrians);
    return Builder(o).run();
}

} // namespace content
