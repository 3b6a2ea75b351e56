// The tap solver: routes traced once, then planes taken out while their way is clear.
#include "levels/tap/solver.h"

#include "levels/text.h"

#include <algorithm>

namespace content {

namespace {

struct Clearing {
    bool cleared = false;
    std::vector<int> order;
    std::vector<int> left; // planes still parked when no way was clear
};

// Taps the lowest-numbered plane whose way is clear until none is: the order is fixed by the level.
Clearing clear(const TapAnalysis& a, std::vector<bool> gone) {
    Clearing c;
    const size_t n = a.routes.size();
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < n; ++i) {
            if (gone[i] || a.trapped[i]) continue;
            const auto& b = a.routes[i].blockers;
            if (std::all_of(b.begin(), b.end(), [&](int j) { return gone[size_t(j)]; })) {
                gone[i] = true;
                c.order.push_back(int(i));
                progress = true;
                break;
            }
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) c.left.push_back(int(i));
    c.cleared = c.left.empty();
    return c;
}

// Chain length of each tap: one more than the longest among the planes it waited for that were
// tapped (a lifted plane is no wait).
int chainDepth(const TapAnalysis& a, const std::vector<int>& order) {
    std::vector<int> wave(a.routes.size(), 0);
    int depth = 0;
    for (int i : order) {
        int w = 0;
        for (int j : a.routes[size_t(i)].blockers) w = std::max(w, wave[size_t(j)]);
        wave[size_t(i)] = w + 1;
        depth = std::max(depth, w + 1);
    }
    return depth;
}

// Every choice of `k` planes among `n`, in order, until `visit` says stop.
template <class Visit>
bool choose(int n, int k, std::vector<int>& chosen, int from, Visit&& visit) {
    if (int(chosen.size()) == k) return visit(chosen);
    for (int i = from; i < n; ++i) {
        chosen.push_back(i);
        if (choose(n, k, chosen, i + 1, visit)) return true;
        chosen.pop_back();
    }
    return false;
}

std::string whyStuck(const TapAnalysis& a, const std::vector<int>& left) {
    for (int i : left) {
        const TapRoute& r = a.routes[size_t(i)];
        if (!r.walks.empty()) return cat("plane ", i, " crosses the walk of pedestrian ", r.walks.front());
        if (!r.leaves) return cat("plane ", i, " comes to rest on the field");
    }
    std::string planes;
    for (int i : left) planes += cat(planes.empty() ? "" : ", ", i);
    return cat("planes ", planes, " wait on one another");
}

} // namespace

const char* tapSolveStatusName(TapSolveStatus status) {
    return status == TapSolveStatus::Solved ? "solved" : "no solution";
}

TapAnalysis analyseTapLevel(const TapLevel& level) {
    TapAnalysis a;
    for (int i = 0; i < int(level.planes.size()); ++i) {
        a.routes.push_back(traceTapRoute(level, i));
        const TapRoute& r = a.routes.back();
        a.trapped.push_back(!r.leaves || !r.walks.empty());
        a.blockedAtStart += a.trapped.back() || !r.blockers.empty();
    }
    return a;
}

TapSolution solveTapLevel(const TapLevel& level, int lifts) { return solveTapRoutes(analyseTapLevel(level), lifts); }

TapSolution solveTapRoutes(const TapAnalysis& a, int lifts) {
    TapSolution s;
    const int n = int(a.routes.size());
    const Clearing plain = clear(a, std::vector<bool>(size_t(n), false));
    if (plain.cleared && lifts <= 0) {
        s.status = TapSolveStatus::Solved;
        for (int i : plain.order) s.moves.push_back({TapMove::Kind::Tap, i});
        s.taps = n;
        s.depth = chainDepth(a, plain.order);
        return s;
    }
    if (!plain.cleared) s.problem = whyStuck(a, plain.left);
    // Every lift saves a tap, so all the helicopters there are are used; lifting a plane only opens
    // ways, so if any choice of planes to lift clears the level, the search finds one.
    if (const int k = std::min(lifts, n); k > 0) {
        std::vector<int> chosen;
        choose(n, k, chosen, 0, [&](const std::vector<int>& lifted) {
            std::vector<bool> gone(size_t(n), false);
            for (int i : lifted) gone[size_t(i)] = true;
            const Clearing c = clear(a, gone);
            if (!c.cleared) return false;
            s.status = TapSolveStatus::Solved;
            s.problem.clear();
            for (int i : lifted) s.moves.push_back({TapMove::Kind::Lift, i});
            for (int i : c.order) s.moves.push_back({TapMove::Kind::Tap, i});
            s.lifts = k;
            s.taps = n - k;
            s.depth = chainDepth(a, c.order);
            return true;
        });
    }
    return s;
}

std::string tapMovesText(const std::vector<TapMove>& moves) {
    std::string out;
    for (const TapMove& m : moves)
        out += cat(out.empty() ? "" : " ", m.kind == TapMove::Kind::Lift ? "lift " : "tap ", m.plane);
    return out;
}

} // namespace content
