// The level's count of finished pieces: by entries, the won flag on the last one, removal a second later.
#include "swipe/car.h"
#include "swipe/car_finish_trigger.h"
#include "swipe/level.h"
#include "swipe_fixture.h"

using namespace Game;

namespace {

// Builds a level of bare pieces and calls the finish trigger by hand, so counting is tested
// without physics. withPieces() comes first, then enter() feeds entries through the trigger to the
// level, which keeps its count in the store. The root is declared before the level because the
// level is added to it.
struct LevelCount : swipe_test::SwipeFixture {
    engine::Object& root = world.createObject("Level");
    Level& level = root.addComponent<Level>();
    CarFinishTrigger& finish = world.createObject("Finish").addComponent<CarFinishTrigger>();
    std::vector<engine::Object*> pieces;
    int finished = 0;

    void withPieces(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Object& p = world.createObject("Car" + std::to_string(i), &root.transform());
            level._cars.push_back(&p.addComponent<Car>());
            pieces.push_back(&p);
        }
        level._carFinishTrigger = &finish;
        level.Finished.subscribe([this] { ++finished; });
        // The list, the trigger and the subscriber are in place before this frame, in which the
        // level starts.
        frames(1);
    }
    void enter(engine::Object& o) {
        engine::TriggerContact c{nullptr, &o, nullptr};
        finish.onTriggerEnter(c);
    }
};

} // namespace

TEST_F(LevelCount, WonWhenTheLastPieceEntersAndRemovedASecondLater) {
    withPieces(3);
    enter(*pieces[0]);
    enter(*pieces[1]);
    EXPECT_EQ(stored("totalCarsDestroyed"), 2);
    EXPECT_FALSE(store->hasKey("LevelCompletedd"));
    enter(*pieces[2]);
    EXPECT_EQ(stored("LevelCompletedd"), 1);
    // Winning clears the count, so the next level starts from zero.
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
    EXPECT_EQ(finished, 1);
    engine::ObjectRef last = pieces[2];
    EXPECT_TRUE(last.alive());
    // Checks at 0.9 and 1.1 seconds bracket the one-second delay.
    seconds(0.9f);
    EXPECT_TRUE(last.alive());
    seconds(0.2f);
    EXPECT_FALSE(last.alive());
}

TEST_F(LevelCount, CountsEntriesNotPiecesAndStartsFromTheStoredCount) {
    store->setInt("totalCarsDestroyed", 1); // the count lives in the store, not in the level
    withPieces(3);
    enter(*pieces[0]);
    enter(*pieces[0]); // the same piece twice counts twice
    // One stored plus two entries reaches 3, the number of pieces.
    EXPECT_EQ(stored("LevelCompletedd"), 1);
}

TEST_F(LevelCount, AnEmptyLevelCompletesOnTheFirstEntryAndNoFinishMeansOnlyTheHammerCounts) {
    withPieces(0);
    engine::Object& stray = world.createObject("Stray");
    enter(stray);
    EXPECT_EQ(stored("LevelCompletedd"), 1);

    store->setInt("LevelCompletedd", 0);
    engine::Object& other = world.createObject("Other");
    Level& lonely = other.addComponent<Level>();
    // The empty entry still counts towards the size, so a single finish wins.
    lonely._cars.push_back(nullptr);
    frames(1);
    lonely.OnCarFinished(nullptr); // the hammer's path
    EXPECT_EQ(stored("LevelCompletedd"), 1);
    // The level made first stays the shared instance when a second one starts.
    EXPECT_EQ(Level::instance.get(), &level);
}
