// The swipe-mode hint's answers: a shortest solution from a lot as it stands in the game, searched a slice
// at a time, and remembered for every lot that solution passes through, so a player who follows the
// hints waits for a search once.
#pragma once

#include "levels/swipe/solver.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {

// A lot as the game sees it: a level of the pieces still parked (in the order of the game's pieces) and,
// for each of them, the number of the game's piece it is: the level's piece i is the game's ids[i].
struct HintLot {
    SwipeLevel level;
    std::vector<int> ids;
};

// A swipe of one of the game's pieces (by its number, not its place in a lot).
struct HintMove {
    int piece = 0;
    SwipeDirection direction = SwipeDirection::Forward;
    bool operator==(const HintMove&) const = default;
};

// What is known of a lot: a first move of a shortest solution and that solution's length when solved.
struct HintKnowledge {
    SolveStatus status = SolveStatus::NoSolution;
    HintMove first;
    int swipes = 0;
};

class HintPlanner {
public:
    explicit HintPlanner(const SolveLimits& limits = {});
    ~HintPlanner();

    std::optional<HintKnowledge> known(const HintLot& lot) const;
    // Searches the lot for at most `states` states, starting over if another lot was being searched;
    // the answer once it is known.
    std::optional<HintKnowledge> think(const HintLot& lot, size_t states);
    bool thinking() const { return search_ != nullptr; }
    size_t lotsKnown() const { return known_.size(); }

    // The same text for the same pieces (by number) in the same cells among the same blockers.
    static std::string keyOf(const HintLot& lot);

private:
    void learn(const HintLot& lot, const SolveResult& result);

    SolveLimits limits_;
    std::map<std::string, HintKnowledge> known_;
    std::unique_ptr<SwipeSearch> search_;
    std::string searching_;
};

enum class HintVerdict {
    Move,        // show the first move
    NoSolution,  // the pieces parked can no longer all leave
    TooFewMoves, // they can, but not within the swipes left
    TooHard,     // the search gave up
};
// `swipesLeft` is the number of swipes the player may still make, when the level limits them.
HintVerdict hintVerdict(const HintKnowledge& knowledge, std::optional<int> swipesLeft);

} // namespace content
