/*
 * Answers which piece to swipe next from a lot as it stands, spreading the search over calls and
 * keeping the answers in a map keyed by the lot's text. think looks in that map first, then
 * advances the one search held between calls. When that search ends, learn files its result, which
 * known can read back without searching. Asking think about a different unanswered lot drops the
 * search in progress. hintVerdict weighs an answer against the swipes left.
 */
#include "levels/swipe/hint_planner.h"

#include <algorithm>

namespace content {

namespace {

void appendCells(std::string& out, char tag, std::vector<GridCell> cells) {
    // Sorted, so that the same blockers listed in another order give the same key.
    std::sort(cells.begin(), cells.end(),
              [](GridCell a, GridCell b) { return a.column != b.column ? a.column < b.column : a.row < b.row; });
    for (GridCell c : cells) out += tag + std::to_string(c.column) + ',' + std::to_string(c.row);
}

} // namespace

HintPlanner::HintPlanner(const SolveLimits& limits) : limits_(limits) {}

HintPlanner::~HintPlanner() = default;

std::string HintPlanner::keyOf(const HintLot& lot) {
    const SwipeLevel& l = lot.level;
    std::string key = std::to_string(l.columns) + 'x' + std::to_string(l.rows);
    for (size_t i = 0; i < l.pieces.size(); ++i) {
        const SwipePiece& p = l.pieces[i];
        // Piece 3 with its tail at (1, 2), facing east and two cells long, adds " 3:1,2E2".
        key += ' ' + std::to_string(i < lot.ids.size() ? lot.ids[i] : -1) + ':' + std::to_string(p.tail.column) + ',' +
               std::to_string(p.tail.row) + headingName(p.heading) + std::to_string(p.length);
    }
    appendCells(key, 'o', l.obstacles);
    appendCells(key, 'h', l.hurdles);
    return key;
}

std::optional<HintKnowledge> HintPlanner::known(const HintLot& lot) const {
    const auto it = known_.find(keyOf(lot));
    if (it == known_.end()) return std::nullopt;
    return it->second;
}

std::optional<HintKnowledge> HintPlanner::think(const HintLot& lot, size_t states) {
    const std::string key = keyOf(lot);
    if (const auto it = known_.find(key); it != known_.end()) return it->second;
    if (!search_ || searching_ != key) {
        search_ = std::make_unique<SwipeSearch>(lot.level, limits_);
        searching_ = key;
    }
    if (!search_->advance(states)) return std::nullopt;
    const SolveResult result = search_->result();
    // The finished search goes, so thinking() turns false.
    search_.reset();
    searching_.clear();
    learn(lot, result);
    return known_.at(key);
}

void HintPlanner::learn(const HintLot& lot, const SolveResult& result) {
    if (result.status != SolveStatus::Solved) {
        // Giving up at the limit is remembered too, so this lot is not searched again.
        known_[keyOf(lot)] = {result.status, {}, 0};
        return;
    }
    // Every lot on a shortest solution's way is solved by the rest of it, which is a shortest one from there.
    SwipeBoard board(lot.level);
    const int total = int(result.moves.size());
    for (int k = 0; k < total; ++k) {
        HintLot at{{lot.level.columns, lot.level.rows, {}, lot.level.obstacles, lot.level.hurdles, {}}, {}};
        for (int i = 0; i < board.pieceCount(); ++i) {
            if (!board.onLot(i)) continue;
            at.level.pieces.push_back(board.current(i));
            at.ids.push_back(lot.ids[size_t(i)]);
        }
        const SwipeMove& m = result.moves[size_t(k)];
        // The solver counts pieces by place in the lot, hence the ids. Of five swipes, the lot
        // after two is filed with three to go.
        known_[keyOf(at)] = {SolveStatus::Solved, {lot.ids[size_t(m.piece)], m.direction}, total - k};
        board.apply(m.piece, m.direction);
    }
    // With no swipes the loop files nothing, and think's at() needs an entry.
    if (total == 0) known_[keyOf(lot)] = {SolveStatus::Solved, {}, 0};
}

HintVerdict hintVerdict(const HintKnowledge& knowledge, std::optional<int> swipesLeft) {
    switch (knowledge.status) {
    case SolveStatus::NoSolution: return HintVerdict::NoSolution;
    case SolveStatus::LimitReached: return HintVerdict::TooHard;
    case SolveStatus::Solved: break;
    }
    if (swipesLeft && knowledge.swipes > *swipesLeft) return HintVerdict::TooFewMoves;
    return HintVerdict::Move;
}

} // namespace content
