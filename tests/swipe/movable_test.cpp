// The piece's mover: forward or backward by the dot product, the move count, the ease and the push.
#include "swipe/movable.h"
#include "swipe_fixture.h"

using namespace Game;
using engine::Vec3;

namespace {

// Each test drives one Movable with swipes, directions and stepped frames, then reads its two
// events, its speed and the stored move count. The two counters tell which way a swipe was
// classed. The constructor leaves the piece stopped, so motion has to come from StartMoving or
// from the delayed push.
struct MovableTest : swipe_test::SwipeFixture {
    engine::Object& piece = world.createObject("Piece");
    Movable& body = piece.addComponent<Movable>();
    int forward = 0, backward = 0;

    MovableTest() {
        body._maxSpeed = 10;
        body._acceleration = 2;
        body.MovedForward.subscribe([this] { ++forward; });
        body.MovedBackward.subscribe([this] { ++backward; });
        body.StopMoving();
    }
};

} // namespace

TEST_F(MovableTest, DirectionByDotProductZeroCountsForward) {
    piece.transform().setEulerAngles({0, 90, 0}); // nose along +X
    struct Case {
        Vec3 swipe;
        bool forward;
    };
    // With the nose along +X the dot product comes down to the swipe's x: 5 for {5, 0, -7},
    // forward despite the larger sideways part, and -0.1 for {-0.1, 0, 1}, backward.
    const Case cases[] = {{{1, 0, 0}, true},   {{-1, 0, 0}, false}, {{0, 0, 1}, true}, // perpendicular
                          {{0, 0, 0}, true},   {{-0.1f, 0, 1}, false}, {{5, 0, -7}, true}};
    for (const Case& c : cases) {
        forward = backward = 0;
        body.HandleSwipe(c.swipe);
        EXPECT_EQ(forward, c.forward ? 1 : 0) << c.swipe.x << "," << c.swipe.z;
        EXPECT_EQ(backward, c.forward ? 0 : 1) << c.swipe.x << "," << c.swipe.z;
    }
    EXPECT_TRUE(body.hasMoved);
}

TEST_F(MovableTest, EverySwipeSpendsAStoredMoveEvenPastZero) {
    store->setInt("totalMoves", 1);
    body.HandleSwipe({0, 0, 1});
    body.HandleSwipe({0, 0, -1});
    EXPECT_EQ(stored("totalMoves"), -1);
    body.MovedForward.clear();
    body.HandleSwipe({0, 0, 1}); // no subscriber: still counted
    EXPECT_EQ(stored("totalMoves"), -2);
}

TEST_F(MovableTest, EasesTowardsTopSpeedAndKeepsItsSpeedWhenReversed) {
    body.SetDirection({0, 0, 1});
    body.StartMoving();
    frames(1, 0.1f);
    EXPECT_NEAR(body._speed, 2.0f, 1e-5f); // lerp(0, 10, 0.2)
    // 2 x 0.1 s: the frame moves the piece at the speed it has just eased to, not at the 0 it
    // began with.
    EXPECT_NEAR(piece.transform().position().z, 0.2f, 1e-5f);
    // A step closes 0.2 of the remaining gap: 2 + 0.2 x 8 = 3.6, then 3.6 + 0.2 x 6.4 = 4.88 after
    // the reverse.
    frames(1, 0.1f);
    EXPECT_NEAR(body._speed, 3.6f, 1e-5f);
    body.SetDirection({0, 0, -1}); // a reverse carries the speed on
    body.StartMoving();
    frames(1, 0.1f);
    EXPECT_NEAR(body._speed, 4.88f, 1e-4f);

    body.StopMoving();
    EXPECT_EQ(body._speed, 0);
    EXPECT_FALSE(body.enabled());
    const Vec3 still = piece.transform().position();
    frames(3, 0.1f);
    EXPECT_EQ(piece.transform().position(), still);

    body._acceleration = 10; // dt x acceleration >= 1: top speed at once
    body.StartMoving();
    frames(1, 0.1f);
    EXPECT_EQ(body._speed, 10.0f);
}

TEST_F(MovableTest, DelayedPushRestartsOnlyAStoppedSwipedPiece) {
    body.waitingForTrack(); // never swiped: nothing
    seconds(7.2f);
    EXPECT_FALSE(body.enabled());

    body.HandleSwipe({0, 0, 1});
    // The swipe ran along z, so the gain in x below shows that the push follows the direction set
    // last.
    body.SetDirection({1, 0, 0});
    body.waitingForTrack();
    seconds(7.2f);
    EXPECT_TRUE(body.enabled());
    EXPECT_GT(body._speed, 0);
    EXPECT_GT(piece.transform().position().x, 0);
    EXPECT_TRUE(logs.contains("Waiting For Track Push Speed is"));

    body.waitingForTrack(); // moving again when it falls due: nothing
    // Counted instead of searched for, because the first push has already left this text in the
    // log.
    const size_t lines = logs.count("Waiting For Track Push Speed is");
    seconds(7.2f);
    EXPECT_EQ(logs.count("Waiting For Track Push Speed is"), lines);
}
