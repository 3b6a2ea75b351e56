// The side-hit rule at its bounds, the shake, the back-off away from the contact, hurdles hidden a while.
#include "platform/tween/tween_system.h"
#include "swipe/car_collision_handler.h"
#include "swipe/obstacle.h"
#include "swipe_fixture.h"

using namespace Game;
using engine::Vec3;

// The bound itself counts as head-on: 0.9 is no side hit while 0.8999 is, and the sign makes no
// difference.
TEST(CarCollisionRule, SideHitsAreStrictlyInsideNinetyHundredths) {
    struct Case {
        float dot;
        bool side;
    };
    const Case cases[] = {{0.9f, false},  {-0.9f, false}, {0.8999f, true}, {-0.8999f, true},
                          {0.0f, true},   {1.0f, false},  {-1.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(CarCollisionHandler::CheckIsHitFromSides(c.dot), c.side) << c.dot;
}

namespace {

// Members initialise in the order written, so the piece must stand before the handler that is
// added to it.
struct Bounce : swipe_test::SwipeFixture {
    engine::Object& piece = world.createObject("Piece");
    CarCollisionHandler& handler = piece.addComponent<CarCollisionHandler>();
    engine::TweenSystem& tweens = engine.system<engine::TweenSystem>();
    Bounce() { piece.transform().setPosition({1, 0, 1}); }
    CollisionEvent hit(Vec3 direction, float dot) { return CollisionEvent(direction, {}, dot, nullptr); }
};

} // namespace

// A head-on hit moves the piece 0.1 along z, against the contact direction: from 1 to 0.9 for {0,
// 0, 1}. The slanted hit with dot 0.9 moves z by the same full 0.1, while 0.8999 leaves it alone.
TEST_F(Bounce, HeadOnBacksOffAwayFromTheContactAndSideHitsOnlyShake) {
    struct Case {
        Vec3 direction;
        float dot;
        float dz; // change of z after the bounce
    };
    const Case cases[] = {{{0, 0, 1}, 1.0f, -0.1f},   {{0, 0, -1}, -1.0f, 0.1f}, {{0.4f, 0, 0.9f}, 0.9f, -0.1f},
                          {{1, 0, 0}, 0.0f, 0.0f},    {{0, 0, 0}, 0.0f, 0.0f},   {{0.5f, 0, 0.87f}, 0.8999f, 0.0f}};
    for (const Case& c : cases) {
        // Only the position is put back between cases; the rotation has to return to rest by
        // itself, which is checked below.
        piece.transform().setPosition({1, 0, 1});
        handler.HandleCollision(hit(c.direction, c.dot));
        seconds(0.3f);
        EXPECT_NEAR(piece.transform().position().z, 1 + c.dz, 1e-4f) << c.dot;
        EXPECT_LT(engine::angleBetween(piece.transform().rotation(), engine::Quat::identity()), 1e-3f);
    }
    EXPECT_TRUE(handler.hitDone);
}

TEST_F(Bounce, ASecondHitCompletesTheRunningShakeAndBackOffFirst) {
    handler.HandleCollision(hit({0, 0, 1}, 1.0f));
    frames(2);
    EXPECT_GT(engine::angleBetween(piece.transform().rotation(), engine::Quat::identity()), 0.01f);
    handler.HandleCollision(hit({1, 0, 0}, 0.0f)); // the back-off jumps to its end, the shake to rest
    // No frame has run since the second hit, so the first back-off was completed inside that call.
    // A side hit adds no movement of its own.
    EXPECT_NEAR(piece.transform().position().z, 0.9f, 1e-5f);
    EXPECT_LT(engine::angleBetween(piece.transform().rotation(), engine::Quat::identity()), 1e-3f);
    // The tween still running is the second hit's own shake.
    EXPECT_TRUE(tweens.isTweening(piece.transform()));
}

TEST_F(Bounce, HurdlesHideForFiveSecondsOnlyWhenTheStoredCountAllows) {
    engine::Object& hurdle = world.createObject("Hurdle");
    Obstacle& obstacle = hurdle.addComponent<Obstacle>();
    // With nothing stored the call changes nothing.
    obstacle.DisableHurdles();
    EXPECT_TRUE(hurdle.activeSelf());
    store->setInt("DisableHurdles", 1);
    obstacle.DisableHurdles();
    EXPECT_FALSE(hurdle.activeSelf());
    // 4.9 and then 5.1 seconds in total enclose the five-second limit from both sides.
    seconds(4.9f);
    EXPECT_FALSE(hurdle.activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(hurdle.activeSelf());
}
