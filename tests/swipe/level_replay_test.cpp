// Levels played in the game as the solver solves them: each shortest solution, swiped move by move, must
// win the level (a boss level within its budget), so the game's pieces slide and stop as the level
// tool's rule says. The replay must also tell a level that was not won, a spent budget, and play the
// level files it was pointed at. The level tool's check plays every shipped level the same way.
#include "content/swipe_game_replay.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using content::SwipeDirection;
using content::SwipeMove;

namespace {

const content::GameReplayOptions kShipped{HX_SOURCE_ASSETS, {}};

// A plane heading north in column 0 and a crosswise one parked in its way two rows further up.
constexpr const char* kBlocked = R"({"format": 1, "columns": 4, "rows": 6,
  "pieces": [{"column": 0, "row": 0, "heading": "N", "length": 2},
             {"column": 0, "row": 4, "heading": "E", "length": 2}]})";

// The blocked pair as every level from 0 to `last` of a folder of its own (the game counts the files
// from 0), played from there with the real rest of the assets.
struct BlockedSet {
    support::TempDir dir;
    content::SwipeLevel level;
    content::GameReplayOptions options{HX_SOURCE_ASSETS, dir.path()};
    explicit BlockedSet(int last) {
        for (int i = 0; i <= last; ++i) support::writeFileBytes(dir / content::swipeLevelFileName(i), kBlocked);
        level = *content::parseSwipeLevel(kBlocked, "blocked").level;
    }
};

} // namespace

TEST(LevelReplay, HandMadeLevelsAndTheBusiestAreWonByTheirShortestSolutions) {
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 49}) {
        auto load = content::loadSwipeLevelFile(std::string(HX_SOURCE_ASSETS) + "/levels/swipe/" +
                                                content::swipeLevelFileName(index));
        ASSERT_TRUE(load.ok()) << load.error;
        content::SolveResult solved = content::solveSwipeLevel(*load.level);
        ASSERT_EQ(solved.status, content::SolveStatus::Solved) << "level " << index;
        EXPECT_EQ(content::playSolutionInGame(kShipped, index, *load.level, solved.moves), std::nullopt)
            << "level " << index;
    }
}

TEST(LevelReplay, PlaysTheFilesOfTheFolderItIsGiven) {
    BlockedSet set(0);
    const std::vector<SwipeMove> clear{{1, SwipeDirection::Forward}, {0, SwipeDirection::Forward}};
    EXPECT_EQ(content::playSolutionInGame(set.options, 0, set.level, clear), std::nullopt);
    // The shipped level 0 is another level: the game built from the folder is checked against the file.
    auto shipped = content::loadSwipeLevelFile(HX_SOURCE_ASSETS "/levels/swipe/level_000.json");
    ASSERT_TRUE(shipped.ok());
    auto mismatch = content::playSolutionInGame(set.options, 0, *shipped.level, {});
    ASSERT_TRUE(mismatch);
    EXPECT_NE(mismatch->find("the game "), std::string::npos) << *mismatch;
}

TEST(LevelReplay, TellsALevelNotWonAndABudgetSpentBeforeTheWin) {
    BlockedSet set(4); // index 4 is a boss level with 21 moves
    const struct {
        int index;
        std::vector<SwipeMove> moves;
        const char* problem;
    } cases[] = {
        // Driven into the crosswise plane, the first stops against it; only the second leaves.
        {0, {{0, SwipeDirection::Forward}, {1, SwipeDirection::Forward}}, "1 of 2 pieces reached the finish"},
        {4, std::vector<SwipeMove>(21, {0, SwipeDirection::Forward}), "the budget of 21 moves was spent at move 21"},
    };
    for (const auto& c : cases) {
        auto problem = content::playSolutionInGame(set.options, c.index, set.level, c.moves);
        ASSERT_TRUE(problem) << "level " << c.index << " was taken as won";
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
    // With two moves of the 21 left to spare, twenty swipes win.
    std::vector<SwipeMove> bumpsThenClear(18, {0, SwipeDirection::Forward});
    bumpsThenClear.push_back({1, SwipeDirection::Forward});
    bumpsThenClear.push_back({0, SwipeDirection::Forward});
    EXPECT_EQ(content::playSolutionInGame(set.options, 4, set.level, bumpsThenClear), std::nullopt);
}
