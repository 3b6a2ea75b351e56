// Stars against the proven fewest swipes, and the table that holds those.
#include "levels/swipe/best_swipes.h"

#include <gtest/gtest.h>

using namespace content;

TEST(BestSwipes, StarsFallAsTheSwipesPassTheBest) {
    struct Case {
        int swipes, best, stars;
    } cases[] = {
        {2, 2, 3}, {1, 2, 3},  // at or under the best (under cannot be played, but counts as best)
        {3, 2, 2}, {4, 2, 1},  // a small level allows one extra swipe for two stars
        {13, 10, 2}, {14, 10, 1}, // a third more on a larger one
        {9, 0, 3},                // no best known
    };
    for (const Case& c : cases) EXPECT_EQ(starsForSwipes(c.swipes, c.best), c.stars) << c.swipes << " of " << c.best;
}

TEST(BestSwipes, TheTableReadsBackWhatIsWrittenAndRefusesBadEntries) {
    std::vector<int> best;
    for (int i = 0; i < 45; ++i) best.push_back(2 + i % 7);
    const BestSwipesLoad back = parseBestSwipes(writeBestSwipes(best), "best_swipes.json");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.best, best);

    struct Bad {
        const char* text;
        const char* where;
    } bad[] = {{R"({"format": 1, "best": [3, 0]})", "best[1]"},
               {R"({"format": 2, "best": []})", "format"},
               {R"({"format": 1, "best": [3], "extra": 1})", "extra"}};
    for (const Bad& b : bad) {
        const BestSwipesLoad load = parseBestSwipes(b.text, "best_swipes.json");
        EXPECT_FALSE(load.ok()) << b.text;
        EXPECT_NE(load.error.find(b.where), std::string::npos) << load.error;
        EXPECT_TRUE(load.best.empty());
    }
}
