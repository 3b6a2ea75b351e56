// Slide rule of the lot and the replay of move lists on it.
#include "levels/swipe/board.h"

#include "levels/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace content {

// Keeps a pointer to the level, which must outlive the board. Fixed cells go in first and are
// copied to taken_, then the pieces are laid over that copy, so fixed_ stays free of pieces.
SwipeBoard::SwipeBoard(const SwipeLevel& level)
    : level_(&level), fixed_(static_cast<size_t>(level.columns * level.rows), 0) {
    for (GridCell c : level.obstacles) fixed_[static_cast<size_t>(c.row * level.columns + c.column)] = kFixed;
    for (GridCell c : level.hurdles) fixed_[static_cast<size_t>(c.row * level.columns + c.column)] = kFixed;
    taken_ = fixed_;
    for (const SwipePiece& p : level.pieces) {
        Lane lane;
        lane.heading = p.heading;
        lane.alongRows = p.heading == Heading::East || p.heading == Heading::West;
        lane.line = lane.alongRows ? p.tail.row : p.tail.column;
        lane.length = p.length;
        lane.extent = lane.alongRows ? level.columns : level.rows;
        lane.forwardSign = (p.heading == Heading::North || p.heading == Heading::East) ? 1 : -1;
        const int tail = lane.alongRows ? p.tail.column : p.tail.row;
        lanes_.push_back(lane);
        // A piece that points to falling coordinates has its tail at the high end: heading West
        // with its tail in column 5 and length 3, it covers 3 to 5 and is stored as 3.
        low_.push_back(static_cast<uint8_t>(lane.forwardSign > 0 ? tail : tail - (p.length - 1)));
    }
    for (int i = 0; i < pieceCount(); ++i) mark(i, true);
}

// Cells are stored row by row. A piece moving along a row varies the column, one moving along a
// column varies the row.
int SwipeBoard::cellIndex(const Lane& lane, int along) const {
    return lane.alongRows ? lane.line * level_->columns + along : along * level_->columns + lane.line;
}

// Writes the piece's cells at its current low coordinate, so low_ must hold the position meant at
// the time of the call. A piece that has left owns no cells and is skipped.
void SwipeBoard::mark(int piece, bool on) {
    const Lane& lane = lanes_[static_cast<size_t>(piece)];
    const int low = low_[static_cast<size_t>(piece)];
    if (low == kGone) return;
    const uint8_t value = on ? static_cast<uint8_t>(piece + 1) : kEmpty;
    for (int k = 0; k < lane.length; ++k) taken_[static_cast<size_t>(cellIndex(lane, low + k))] = value;
}

// Walks from the cell next to the piece to the first taken one. The heading's sign turns Forward
// or Backward into a step up or down the axis.
SwipeBoard::Drive SwipeBoard::preview(int piece, SwipeDirection direction) const {
    const Lane& lane = lanes_[static_cast<size_t>(piece)];
    const int low = low_[static_cast<size_t>(piece)];
    const int step = direction == SwipeDirection::Forward ? lane.forwardSign : -lane.forwardSign;
    if (step > 0) {
        int end = low + lane.length; // first cell ahead
        while (end < lane.extent && !taken_[static_cast<size_t>(cellIndex(lane, end))]) ++end;
        // Low 1, length 2 and a taken cell at 5 stop the walk with end at 5, so the piece comes to
        // rest at 3. Reaching the extent means nothing stopped it and it leaves.
        return {low, end == lane.extent ? kGone : end - lane.length};
    }
    int start = low - 1;
    while (start >= 0 && !taken_[static_cast<size_t>(cellIndex(lane, start))]) --start;
    return {low, start < 0 ? kGone : start + 1};
}

SwipeBoard::Drive SwipeBoard::apply(int piece, SwipeDirection direction, std::vector<GridCell>* swept) {
    const Drive drive = preview(piece, direction);
    if (!drive.moved()) return drive;
    const Lane& lane = lanes_[static_cast<size_t>(piece)];
    if (swept) {
        // The covered span runs from the old position to the new one, or to the lot's edge.
        const bool up = drive.left() ? (direction == SwipeDirection::Forward) == (lane.forwardSign > 0)
                                     : drive.to > drive.from;
        // For a piece that leaves, `to` is kGone and no coordinate, so the lot's edge bounds the
        // span instead. At low 2 with length 2 in a lane of 6, leaving upwards sweeps 2 to 5 and
        // leaving downwards 0 to 3.
        const int first = up ? drive.from : (drive.left() ? 0 : drive.to);
        const int last = up ? (drive.left() ? lane.extent - 1 : drive.to + lane.length - 1)
                            : drive.from + lane.length - 1;
        for (int a = first; a <= last; ++a)
            swept->push_back(lane.alongRows ? GridCell{a, lane.line} : GridCell{lane.line, a});
    }
    // The old cells must be cleared before low_ changes, because mark() finds them through it.
    // After a departure the second mark() does nothing.
    mark(piece, false);
    low_[static_cast<size_t>(piece)] = static_cast<uint8_t>(drive.to);
    mark(piece, true);
    return drive;
}

int SwipeBoard::piecesOnLot() const {
    return static_cast<int>(std::count_if(low_.begin(), low_.end(), [](uint8_t l) { return l != kGone; }));
}

// Looks at fixed_ only, so other pieces in the lane don't count, as they may move away. The piece
// must be on the lot, since kGone is not a position in the lane.
bool SwipeBoard::walledIn(int piece) const {
    const Lane& lane = lanes_[static_cast<size_t>(piece)];
    const int low = low_[static_cast<size_t>(piece)];
    bool below = false, above = false;
    for (int a = 0; a < low; ++a) below = below || fixed_[static_cast<size_t>(cellIndex(lane, a))];
    for (int a = low + lane.length; a < lane.extent; ++a) above = above || fixed_[static_cast<size_t>(cellIndex(lane, a))];
    return below && above;
}

SwipePiece SwipeBoard::current(int piece) const {
    const Lane& lane = lanes_[static_cast<size_t>(piece)];
    const int low = low_[static_cast<size_t>(piece)];
    // Undoes the constructor's conversion: the tail is the low end for a growing heading and the
    // high end otherwise.
    const int tail = lane.forwardSign > 0 ? low : low + lane.length - 1;
    return {lane.alongRows ? GridCell{tail, lane.line} : GridCell{lane.line, tail}, lane.heading, lane.length};
}

// Rebuilds the grid from the fixed cells, so nothing of the previous state remains. `lows` must
// not hold more entries than there are pieces; kGone entries put nothing on the grid.
void SwipeBoard::setLows(std::span<const uint8_t> lows) {
    taken_ = fixed_;
    std::copy(lows.begin(), lows.end(), low_.begin());
    for (int i = 0; i < pieceCount(); ++i) mark(i, true);
}

// Works in three steps: note who stands on each way out, take away the pieces that can leave in
// some order, then join the remaining ones into groups and count those.
int SwipeBoard::stuckGroups() const {
    constexpr size_t kMax = swipe_limits::kMaxPieces;
    const int n = pieceCount();
    // For each piece and way out: open (no fixed thing on it) and the pieces standing on it.
    std::array<std::array<bool, 2>, kMax> open{};
    std::array<std::array<int, 2>, kMax> waiting{};
    std::array<std::vector<uint8_t>, kMax> dependents; // (piece * 2 + way) of the ways a piece stands on
    std::array<std::vector<uint8_t>, kMax> blockers;   // pieces on a piece's open ways
    for (int i = 0; i < n; ++i) {
        if (!onLot(i)) continue;
        const Lane& lane = lanes_[static_cast<size_t>(i)];
        const int low = low_[static_cast<size_t>(i)];
        for (int way = 0; way < 2; ++way) {
            // One bit per piece, so a blocker that covers several cells of the way is counted
            // once. This needs piece indices below 64.
            uint64_t seen = 0;
            bool clear = true;
            const int step = way == 0 ? 1 : -1;
            for (int a = way == 0 ? low + lane.length : low - 1; a >= 0 && a < lane.extent; a += step) {
                const uint8_t owner = taken_[static_cast<size_t>(cellIndex(lane, a))];
                if (owner == kFixed) {
                    clear = false;
                    break;
                }
                if (owner != kEmpty) seen |= uint64_t{1} << (owner - 1);
            }
            // A fixed cell closes the way for good, so the pieces seen before it are not recorded
            // as blockers.
            if (!clear) continue;
            open[static_cast<size_t>(i)][static_cast<size_t>(way)] = true;
            for (int b = 0; b < n; ++b)
                if (seen >> b & 1) {
                    ++waiting[static_cast<size_t>(i)][static_cast<size_t>(way)];
                    dependents[static_cast<size_t>(b)].push_back(static_cast<uint8_t>(i * 2 + way));
                    blockers[static_cast<size_t>(i)].push_back(static_cast<uint8_t>(b));
                }
        }
        if (!open[static_cast<size_t>(i)][0] && !open[static_cast<size_t>(i)][1]) return kWalledIn;
    }
    // Pieces that some order of leaving swipes clears: those with an open way whose pieces all leave first.
    std::array<bool, kMax> clears{};
    std::vector<int> ready;
    // Starts with the pieces that have an open, empty way. The clears check keeps a piece with two
    // such ways from being queued twice.
    for (int i = 0; i < n; ++i)
        for (int way = 0; way < 2; ++way)
            if (onLot(i) && !clears[static_cast<size_t>(i)] && open[static_cast<size_t>(i)][static_cast<size_t>(way)] &&
                waiting[static_cast<size_t>(i)][static_cast<size_t>(way)] == 0) {
                clears[static_cast<size_t>(i)] = true;
                ready.push_back(i);
            }
    while (!ready.empty()) {
        const int b = ready.back();
        ready.pop_back();
        for (uint8_t dw : dependents[static_cast<size_t>(b)]) {
            const int i = dw / 2;
            // Each departure lowers the count of the ways it stood on. If A waits only for B and B
            // can leave, A's count falls from 1 to 0 and A is queued in turn. A piece already
            // cleared by its other way is not queued again.
            if (--waiting[static_cast<size_t>(i)][static_cast<size_t>(dw % 2)] == 0 && !clears[static_cast<size_t>(i)]) {
                clears[static_cast<size_t>(i)] = true;
                ready.push_back(i);
            }
        }
    }
    // The rest, grouped by who stands on whose way. A slide aside only frees the ways it stood on, so
    // one swipe can unlock one group at most.
    std::array<uint8_t, kMax> group{};
    // Each piece starts as its own group; joining points one group's root at another's, and root()
    // follows these links to the piece that points to itself.
    for (int i = 0; i < n; ++i) group[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    auto root = [&](int i) {
        while (group[static_cast<size_t>(i)] != i) i = group[static_cast<size_t>(i)];
        return i;
    };
    // Blockers that clear are ignored, as they will be gone. A piece left here still has an
    // uncleared blocker on each open way, or its count would have reached 0.
    for (int i = 0; i < n; ++i)
        if (onLot(i) && !clears[static_cast<size_t>(i)])
            for (uint8_t b : blockers[static_cast<size_t>(i)])
                if (!clears[b]) group[static_cast<size_t>(root(i))] = static_cast<uint8_t>(root(b));
    int groups = 0;
    // Counts one root per group. Two pieces that block each other's only open way share a root and
    // add 1, not 2.
    for (int i = 0; i < n; ++i) groups += onLot(i) && !clears[static_cast<size_t>(i)] && root(i) == i;
    return groups;
}

SwipeReplay replaySwipeMoves(const SwipeLevel& level, std::span<const SwipeMove> moves) {
    SwipeReplay result;
    SwipeBoard board(level);
    // Start cells are added up front because apply() reports nothing for a swipe that doesn't
    // move, and a piece may have no move at all.
    for (int i = 0; i < board.pieceCount(); ++i)
        for (int k = 0; k < level.pieces[static_cast<size_t>(i)].length; ++k)
            result.swept.push_back(pieceCell(level.pieces[static_cast<size_t>(i)], k));
    for (const SwipeMove& move : moves) {
        if (move.piece < 0 || move.piece >= board.pieceCount()) {
            result.problem = cat("move ", result.movesPlayed + 1, " names piece ", move.piece, ", the level has ",
                                 board.pieceCount());
            break;
        }
        if (!board.onLot(move.piece)) {
            result.problem = cat("move ", result.movesPlayed + 1, " swipes piece ", move.piece, ", which has already left");
            break;
        }
        // An idle move is counted in both idleMoves and movesPlayed.
        if (!board.apply(move.piece, move.direction, &result.swept).moved()) ++result.idleMoves;
        ++result.movesPlayed;
    }
    // A surplus move after the last piece has left sets `problem`, so allLeft is false even though
    // the lot is empty.
    result.allLeft = result.problem.empty() && board.piecesOnLot() == 0;
    return result;
}

// First means lowest index in the level's list, not the earliest cell swept.
int pedestrianInTheWay(const SwipeLevel& level, std::span<const GridCell> swept) {
    for (size_t i = 0; i < level.pedestrians.size(); ++i)
        for (GridCell c : pedestrianCells(level.pedestrians[i]))
            if (std::find(swept.begin(), swept.end(), c) != swept.end()) return static_cast<int>(i);
    return -1;
}

} // namespace content
