// Generation: reserve the pedestrians' walks, plant the rings, stand the obstacles and hurdles, lay the
// pieces so that each has a way out past the ones laid before it (cleared in the reverse order, the lot is
// always solvable), then hill-climb: move one piece, keep the change when the lot stays solvable and
// needs at least as many swipes, with at least as deep a chain.
// A random number generator of our own keeps every level reproducible on any standard library.
#include "levels/swipe/generator.h"

#include "levels/text.h"

#include <algorithm>

namespace content {

namespace {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool percent(int p) { return below(100) < p; }

private:
    uint64_t state_;
};

bool alongRows(Heading h) { return h == Heading::East || h == Heading::West; }

// Everything that stands on the lot, one byte a cell.
struct Occupancy {
    const SwipeLevel& level;
    std::vector<uint8_t> taken;
    explicit Occupancy(const SwipeLevel& l, int skipPiece = -1)
        : level(l), taken(static_cast<size_t>(l.columns * l.rows), 0) {
        for (size_t i = 0; i < l.pieces.size(); ++i)
            if (static_cast<int>(i) != skipPiece)
                for (int k = 0; k < l.pieces[i].length; ++k) set(pieceCell(l.pieces[i], k));
        for (GridCell c : l.obstacles) set(c);
        for (GridCell c : l.hurdles) set(c);
        for (const SwipePedestrian& p : l.pedestrians)
            for (GridCell c : pedestrianCells(p)) set(c);
    }
    void set(GridCell c) { taken[static_cast<size_t>(c.row * level.columns + c.column)] = 1; }
    bool at(GridCell c) const { return taken[static_cast<size_t>(c.row * level.columns + c.column)] != 0; }
    bool fits(const SwipePiece& p) const {
        for (int k = 0; k < p.length; ++k)
            if (!insideLot(level, pieceCell(p, k)) || at(pieceCell(p, k))) return false;
        return true;
    }
    // Nothing stands between the piece and the lot's edge, one way or the other.
    bool hasWayOut(const SwipePiece& p) const {
        for (GridCell c = pieceCell(p, p.length - 1), step = headingStep(p.heading);;) {
            c = c + step;
            if (!insideLot(level, c)) return true;
            if (at(c)) break;
        }
        for (GridCell c = p.tail, step = headingStep(p.heading) * -1;;) {
            c = c + step;
            if (!insideLot(level, c)) return true;
            if (at(c)) return false;
        }
    }
};

// A piece may lie only where its lane misses every pedestrian walk.
bool laneIsQuiet(const SwipeLevel& level, const SwipePiece& p) {
    for (const SwipePedestrian& walker : level.pedestrians)
        for (GridCell c : pedestrianCells(walker))
            if (alongRows(p.heading) ? c.row == p.tail.row : c.column == p.tail.column) return false;
    return true;
}

// Every piece that could be laid now, in a fixed order so that a seed always gives the same lot.
std::vector<SwipePiece> candidates(const SwipeLevel& level, const Occupancy& occupied, int longPercent, Random& rng,
                                   bool needWayOut) {
    std::vector<SwipePiece> out;
    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.columns; ++column)
            for (int h = 0; h < 4; ++h) {
                const SwipePiece p{{column, row}, static_cast<Heading>(h), rng.percent(longPercent) ? 3 : 2};
                if (occupied.fits(p) && laneIsQuiet(level, p) && (!needWayOut || occupied.hasWayOut(p)))
                    out.push_back(p);
            }
    return out;
}

// Picks among the spots that touch the most taken cells or lot edges, so that the lot fills without holes.
SwipePiece snuggest(const SwipeLevel& level, const Occupancy& occupied, const std::vector<SwipePiece>& spots,
                    Random& rng) {
    std::vector<int> contact(spots.size(), 0);
    int best = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        const SwipePiece& p = spots[i];
        for (int k = 0; k < p.length; ++k)
            for (GridCell step : {GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}}) {
                const GridCell n = pieceCell(p, k) + step;
                contact[i] += !insideLot(level, n) || occupied.at(n);
            }
        best = std::max(best, contact[i]);
    }
    std::vector<size_t> snug;
    for (size_t i = 0; i < spots.size(); ++i)
        if (contact[i] >= best - 1) snug.push_back(i);
    return spots[snug[static_cast<size_t>(rng.below(static_cast<int>(snug.size())))]];
}

std::optional<GridCell> randomFreeCell(const SwipeLevel& level, Random& rng) {
    const Occupancy occupied(level);
    std::vector<GridCell> free;
    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.columns; ++column)
            if (!occupied.at({column, row})) free.push_back({column, row});
    if (free.empty()) return std::nullopt;
    return free[static_cast<size_t>(rng.below(static_cast<int>(free.size())))];
}

// A walk of two or three cells along the lot's edge, clear of the walks already reserved.
bool reserveWalk(SwipeLevel& level, Random& rng) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int cells = 2 + rng.below(2);
        const bool horizontal = rng.percent(50);
        const int lineCount = horizontal ? level.rows : level.columns;
        const int extent = horizontal ? level.columns : level.rows;
        if (extent < cells) continue;
        const int line = rng.percent(50) ? 0 : lineCount - 1;
        const int start = rng.below(extent - cells + 1);
        auto cell = [&](int a) { return horizontal ? GridCell{a, line} : GridCell{line, a}; };
        SwipePedestrian walk{cell(start), cell(start + cells - 1), 1.0f + 0.25f * static_cast<float>(rng.below(5))};
        const Occupancy occupied(level);
        bool clear = true;
        for (GridCell c : pedestrianCells(walk)) clear = clear && !occupied.at(c);
        if (!clear) continue;
        level.pedestrians.push_back(walk);
        return true;
    }
    return false;
}

// Four pieces that wait on one another in a ring, walled by four obstacles: the only way out is to slide
// the slider (piece 0) aside first, so the ring costs one swipe more than it has pieces. Local cells:
// slider (2,0)-(3,0) with room at (4,0); it frees column 2 for the piece above it, which frees row 2 for the
// one on its left, which frees column 1 for the piece that shut the slider in.
struct Motif {
    std::vector<std::vector<GridCell>> pieces;
    std::vector<GridCell> obstacles;
};

const Motif& ringMotif() {
    static const Motif motif{{{{2, 0}, {3, 0}}, {{2, 1}, {2, 2}}, {{0, 2}, {1, 2}}, {{1, 0}, {1, 1}}},
                             {{2, 3}, {-1, 2}, {1, -1}, {5, 0}}};
    return motif;
}

Heading headingOf(GridCell from, GridCell to) {
    if (to.column > from.column) return Heading::East;
    if (to.column < from.column) return Heading::West;
    return to.row > from.row ? Heading::North : Heading::South;
}

// Lays one ring turned and mirrored at random; false when it found no room.
bool plantRing(SwipeLevel& level, Random& rng, int maxSwipes, size_t nodeLimit) {
    const Motif& motif = ringMotif();
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int turn = rng.below(4);
        const bool mirror = rng.percent(50);
        auto place = [&](GridCell c, GridCell offset) {
            if (mirror) c.column = -c.column;
            for (int t = 0; t < turn; ++t) c = {c.row, -c.column};
            return c + offset;
        };
        // Choose the offset among those that keep the turned ring on the lot.
        GridCell low{1 << 20, 1 << 20}, high{-(1 << 20), -(1 << 20)};
        auto widen = [&](GridCell c) {
            c = place(c, {0, 0});
            low = {std::min(low.column, c.column), std::min(low.row, c.row)};
            high = {std::max(high.column, c.column), std::max(high.row, c.row)};
        };
        for (const auto& cells : motif.pieces)
            for (GridCell c : cells) widen(c);
        for (GridCell c : motif.obstacles) widen(c);
        const int spanColumns = level.columns - (high.column - low.column);
        const int spanRows = level.rows - (high.row - low.row);
        if (spanColumns <= 0 || spanRows <= 0) continue;
        const GridCell offset{rng.below(spanColumns) - low.column, rng.below(spanRows) - low.row};
        SwipeLevel candidate = level;
        for (const auto& cells : motif.pieces) {
            const bool flip = rng.percent(50);
            const GridCell a = place(cells.front(), offset), b = place(cells.back(), offset);
            candidate.pieces.push_back({flip ? b : a, flip ? headingOf(b, a) : headingOf(a, b), 2});
        }
        for (GridCell c : motif.obstacles) {
            const GridCell at = place(c, offset);
            // Rings may share their walls.
            if (std::find(candidate.obstacles.begin(), candidate.obstacles.end(), at) == candidate.obstacles.end())
                candidate.obstacles.push_back(at);
        }
        if (checkSwipeLevel(candidate)) continue; // off the lot or on something
        bool quiet = true;
        for (size_t i = level.pieces.size(); i < candidate.pieces.size(); ++i)
            quiet = quiet && laneIsQuiet(candidate, candidate.pieces[i]);
        if (!quiet) continue;
        if (solveSwipeLevel(candidate, {nodeLimit, maxSwipes}).status != SolveStatus::Solved) continue;
        level = std::move(candidate);
        return true;
    }
    return false;
}

struct Rating {
    bool solved = false;
    int swipes = 0;
    int depth = 0;
    int blocked = 0;
    std::vector<SwipeMove> moves;
    // More swipes first, then a deeper chain, then more pieces stuck at the start.
    int score() const { return solved ? swipes * 100000 + depth * 100 + blocked : -1; }
};

Rating rate(const SwipeLevel& level, int maxSwipes, size_t nodeLimit) {
    Rating r;
    const SolveResult solved = solveSwipeLevel(level, {nodeLimit, maxSwipes});
    if (solved.status != SolveStatus::Solved) return r;
    r.solved = true;
    r.swipes = static_cast<int>(solved.moves.size());
    r.depth = removalDepth(level, solved.moves);
    r.blocked = blockedAtStart(level);
    r.moves = solved.moves;
    return r;
}

} // namespace

int blockedAtStart(const SwipeLevel& level) {
    SwipeBoard board(level);
    int blocked = 0;
    for (int i = 0; i < board.pieceCount(); ++i)
        blocked += !board.preview(i, SwipeDirection::Forward).left() &&
                   !board.preview(i, SwipeDirection::Backward).left();
    return blocked;
}

int removalDepth(const SwipeLevel& level, std::span<const SwipeMove> solution) {
    SwipeBoard board(level);
    // freedAt[c]: the chain length of the last swipe that left cell c.
    std::vector<int> freedAt(static_cast<size_t>(level.columns * level.rows), 0);
    std::vector<int> pieceWave(level.pieces.size(), 0);
    auto index = [&](GridCell c) { return static_cast<size_t>(c.row * level.columns + c.column); };
    int depth = 0;
    for (const SwipeMove& move : solution) {
        if (move.piece < 0 || move.piece >= board.pieceCount() || !board.onLot(move.piece)) break;
        const SwipePiece before = board.current(move.piece);
        std::vector<GridCell> swept;
        board.apply(move.piece, move.direction, &swept);
        int wave = pieceWave[static_cast<size_t>(move.piece)];
        for (GridCell c : swept) wave = std::max(wave, freedAt[index(c)]);
        ++wave;
        pieceWave[static_cast<size_t>(move.piece)] = wave;
        for (int k = 0; k < before.length; ++k) freedAt[index(pieceCell(before, k))] = wave;
        depth = std::max(depth, wave);
    }
    return depth;
}

bool quietCell(const SwipeLevel& level, GridCell c) {
    for (const SwipePiece& p : level.pieces)
        if (alongRows(p.heading) ? p.tail.row == c.row : p.tail.column == c.column) return false;
    return true;
}

GeneratedLevel generateSwipeLevel(const GenerateOptions& options) {
    using namespace swipe_limits;
    GeneratedLevel out;
    Random rng(options.seed * 0x100000001B3ull + static_cast<uint64_t>(options.index) * 0x9E3779B97F4A7C15ull);
    int maxSwipes = options.maxSwipes > 0 ? options.maxSwipes : 200;
    if (auto budget = bossMoveBudget(options.index)) maxSwipes = std::min(maxSwipes, usableSwipes(*budget));

    SwipeLevel level;
    level.columns = options.columns;
    level.rows = options.rows;
    if (level.columns < kMinColumns || level.columns > kMaxColumns || level.rows < kMinRows || level.rows > kMaxRows) {
        out.problem = cat("the lot must be ", kMinColumns, " to ", kMaxColumns, " columns by ", kMinRows, " to ",
                          kMaxRows, " rows");
        return out;
    }
    for (int k = 0; k < options.pedestrians; ++k)
        if (!reserveWalk(level, rng)) {
            out.problem = "no room for the pedestrians";
            return out;
        }
    const int rings = std::max(0, options.minSwipes - options.pieces);
    for (int k = 0; k < rings; ++k)
        if (4 * (k + 1) > options.pieces || !plantRing(level, rng, maxSwipes, options.nodeLimit)) {
            out.problem = cat("no room for ", rings, " rings of four pieces");
            return out;
        }
    // Fixed things go where they leave the lot solvable.
    auto standFixed = [&](std::vector<GridCell> SwipeLevel::*list, int count) {
        for (int k = 0; k < count; ++k)
            for (int attempt = 0; attempt < 20; ++attempt) {
                auto c = randomFreeCell(level, rng);
                if (!c) return;
                SwipeLevel candidate = level;
                (candidate.*list).push_back(*c);
                if (solveSwipeLevel(candidate, {options.nodeLimit, maxSwipes}).status == SolveStatus::Solved) {
                    level = std::move(candidate);
                    break;
                }
            }
    };
    standFixed(&SwipeLevel::obstacles, options.obstacles);
    standFixed(&SwipeLevel::hurdles, options.hurdles);
    while (static_cast<int>(level.pieces.size()) < options.pieces) {
        const Occupancy occupied(level);
        const std::vector<SwipePiece> spots = candidates(level, occupied, options.longPercent, rng, true);
        if (spots.empty()) break;
        level.pieces.push_back(snuggest(level, occupied, spots, rng));
    }
    // Past the way-out rule the lot can still take pieces the solver proves clearable.
    for (int tries = 0; static_cast<int>(level.pieces.size()) < options.pieces && tries < 4 * options.rounds;) {
        std::vector<SwipePiece> spots = candidates(level, Occupancy(level), options.longPercent, rng, false);
        if (spots.empty()) break;
        bool added = false;
        for (int k = 0; k < 60 && !spots.empty() && !added; ++k, ++tries) {
            const size_t pick = static_cast<size_t>(rng.below(static_cast<int>(spots.size())));
            SwipeLevel candidate = level;
            candidate.pieces.push_back(spots[pick]);
            spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(pick));
            const SolveResult r = solveSwipeLevel(candidate, {options.nodeLimit, maxSwipes});
            if (r.status == SolveStatus::Solved) {
                level = std::move(candidate);
                added = true;
            }
        }
        if (!added) break;
    }
    if (static_cast<int>(level.pieces.size()) < options.pieces) {
        out.problem = cat("only ", level.pieces.size(), " of ", options.pieces, " pieces fit on the lot");
        return out;
    }

    Rating current = rate(level, maxSwipes, options.nodeLimit);
    auto goodEnough = [&](const Rating& r) {
        return r.solved && r.swipes >= options.minSwipes && r.blocked >= options.blocked && r.depth >= options.depth;
    };
    for (out.rounds = 0; out.rounds < options.rounds && !goodEnough(current); ++out.rounds) {
        SwipeLevel candidate = level;
        const int i = rng.below(static_cast<int>(candidate.pieces.size()));
        const std::vector<SwipePiece> spots =
            candidates(candidate, Occupancy(candidate, i), options.longPercent, rng, false);
        if (spots.empty()) continue;
        candidate.pieces[static_cast<size_t>(i)] = spots[static_cast<size_t>(rng.below(static_cast<int>(spots.size())))];
        Rating rating = rate(candidate, maxSwipes, options.nodeLimit);
        if (rating.solved && rating.score() >= current.score()) {
            level = std::move(candidate);
            current = std::move(rating);
        }
    }
    if (!goodEnough(current)) {
        out.level = level; // the best found, for a look
        out.problem = current.solved ? cat("best found needs ", current.swipes, " swipes, depth ", current.depth,
                                           ", ", current.blocked, " pieces blocked")
                                     : "no solvable lot found";
        return out;
    }
    out.ok = true;
    out.level = std::move(level);
    out.solution = std::move(current.moves);
    out.depth = current.depth;
    out.blocked = current.blocked;
    return out;
}

} // namespace content
