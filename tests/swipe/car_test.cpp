// The piece: pack bodies, drives and nods, contacts with pieces and others, the exit road and its cart.
#include "platform/path/path_cart.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "swipe/car.h"
#include "swipe/car_collision_handler.h"
#include "swipe/car_effects.h"
#include "swipe/collision_listener.h"
#include "swipe/finish_path_trigger.h"
#include "swipe/movable.h"
#include "swipe_fixture.h"

using namespace Game;
using engine::Vec3;

namespace {

// Plain pointers to an object and its components, which belong to the world; they hold only while
// the fixture lives.
struct Piece {
    engine::Object* object = nullptr;
    Car* car = nullptr;
    Movable* movable = nullptr;
    CollisionListener* listener = nullptr;
    engine::PathCart* cart = nullptr;
};

struct CarTest : swipe_test::SwipeFixture {
    Piece make(const char* name, Vec3 at, float yaw = 0) {
        Piece p;
        p.object = &world.createObject(name);
        p.object->transform().setPosition(at);
        p.object->transform().setEulerAngles({0, yaw, 0});
        auto& volume = p.object->addComponent<engine::BoxCollider>();
        // Four units long, so the nose lies 2 ahead of the centre; the blocker test relies on that
        // 2.
        volume.size = {2, 1, 4};
        volume.isTrigger = true;
        p.movable = &p.object->addComponent<Movable>();
        // At 100 units per second squared, the top speed of 10 takes about 0.1 s, or six frames.
        // Tests that run six frames after a swipe count on this.
        p.movable->_maxSpeed = 10;
        p.movable->_acceleration = 100;
        p.listener = &p.object->addComponent<CollisionListener>();
        auto& handler = p.object->addComponent<CarCollisionHandler>();
        auto& sfx = p.object->addComponent<CarSFXController>();
        auto& vfx = p.object->addComponent<CarVFXController>();
        p.cart = &p.object->addComponent<engine::PathCart>();
        p.cart->speed = 6;
        p.car = &p.object->addComponent<Car>();
        // The references are wired before any frame runs, because components start with the next
        // frame and the car needs its parts by then. Tests therefore call frames(1) after making
        // their pieces.
        p.car->_movable = p.movable;
        p.car->_collisionListener = p.listener;
        p.car->_carCollisionHandler = &handler;
        p.car->_carSfxController = &sfx;
        p.car->_carVFXController = &vfx;
        p.car->_cart = p.cart;
        // The position in this list is the pack number, so packs 0 to 4 have a body.
        for (int i = 0; i < 5; ++i) {
            engine::Object& body = world.createObject(std::string(name) + "Body" + std::to_string(i), &p.object->transform());
            p.car->PlanesBodies.push_back(&body);
        }
        return p;
    }
    // Another thing entering the piece's sensor, as the physics step reports it.
    void touch(Piece& p, engine::Object& other, Vec3 otherMin, Vec3 otherMax) {
        // Marks the call as coming from within a physics step. The flag must be cleared again
        // before the frame below runs, or the frame would begin as if still inside the step.
        engine.time().inFixedStep = true;
        p.listener->sense(&other, otherMin, otherMax);
        engine.time().inFixedStep = false;
        frames(1); // a driving piece takes the step's contacts once it is over
    }
};

} // namespace

TEST_F(CarTest, ShowsTheSelectedPackBodyOrLeavesBodiesForAnUnknownPack) {
    Piece a = make("A", {});
    frames(1);
    // No pack is stored yet, which selects body 0.
    EXPECT_TRUE(a.car->PlanesBodies[0]->activeSelf());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(a.car->PlanesBodies[size_t(i)]->activeSelf());
    EXPECT_FALSE(a.movable->enabled()) << "every piece starts at rest";
    EXPECT_FALSE(a.cart->enabled());

    store->setInt("SELECTEDPLANESPACK", 3);
    a.car->LoadSelectedPack();
    EXPECT_TRUE(a.car->PlanesBodies[3]->activeSelf());
    EXPECT_FALSE(a.car->PlanesBodies[0]->activeSelf());
    // Pack 7 has no body among the five, so the one shown for pack 3 stays.
    store->setInt("SELECTEDPLANESPACK", 7);
    a.car->LoadSelectedPack();
    EXPECT_TRUE(a.car->PlanesBodies[3]->activeSelf());
}

TEST_F(CarTest, ForwardAndBackwardSwipesDriveAlongTheAxis) {
    // The yaw of 90 degrees turns the nose from +Z to +X, which makes a swipe towards -X a
    // backward one.
    Piece a = make("A", {}, 90); // nose along +X
    frames(1);
    a.movable->HandleSwipe({-1, 0, 0});
    frames(6);
    EXPECT_LT(a.object->transform().position().x, -0.5f);
    EXPECT_NEAR(a.object->transform().position().z, 0, 1e-4f);
    EXPECT_NEAR(a.movable->_moveDirection.x, -1, 1e-5f);
    EXPECT_EQ(a.movable->_moveDirection.y, 0);
    a.movable->HandleSwipe({0, 0, 0}); // a click: forward
    EXPECT_NEAR(a.movable->_moveDirection.x, 1, 1e-3f); // the nod tilts the axis a little
}

TEST_F(CarTest, ASideBrushFromAPieceGivesTheReactionAndTheDelayedPushOthersDoNot) {
    Piece a = make("A", {});
    // B spans x from 2 to 4 and A ends at 1, so the two do not really meet; the contact comes from
    // touch alone.
    Piece b = make("B", {3, 0, 0});
    engine::Object& wall = world.createObject("Wall");
    frames(1);
    a.movable->HandleSwipe({0, 0, 1});
    frames(2);
    // The box begins at x = 1, just where A's side lies. The drive stops, but neither the reaction
    // nor the delayed push follows.
    touch(a, wall, {1, 0, -1}, {2, 1, 1}); // a wall at the side
    EXPECT_FALSE(a.movable->enabled());
    EXPECT_FALSE(a.movable->isInvoking("waitingForTrackTime"));
    EXPECT_FALSE(logs.contains("Car Collision Handler"));
    // Uses the same box as the wall, so the kind of object is the only difference.
    touch(a, *b.object, {1, 0, -1}, {2, 1, 1}); // a piece at the side
    EXPECT_TRUE(a.movable->isInvoking("waitingForTrackTime"));
    EXPECT_TRUE(logs.contains("Car Collision Handler"));
    seconds(7.1f);
    EXPECT_TRUE(a.movable->enabled()) << "resumes its last drive";
}

TEST_F(CarTest, ADrivingPieceThatRanIntoABlockerEndsApartFromIt) {
    Piece a = make("A", {});
    engine::Object& block = world.createObject("Block");
    frames(1);
    a.movable->HandleSwipe({0, 0, 1});
    frames(6); // driving along +Z at top speed
    const float z = a.object->transform().position().z;
    // The physics reports the contact a step late: the block's near face lies 0.3 behind the nose, and
    // the same step also reached the road beyond it.
    const float face = z + 2 - 0.3f;
    // The road is sensed first although it lies 3 units beyond the blocker's face. The outcome
    // must depend on distance, not on the order of the reports.
    engine::Object& road = world.createObject("Road");
    road.addComponent<FinishPathTrigger>();
    // Senses both directly instead of through touch, which would run a frame in between and let
    // the piece take the road before the blocker is known.
    engine.time().inFixedStep = true;
    a.listener->sense(&road, {-5, 0, face + 3}, {5, 1, face + 6});
    a.listener->sense(&block, {-1, 0, face}, {1, 1, face + 2});
    engine.time().inFixedStep = false;
    seconds(0.3f);
    EXPECT_TRUE(a.listener->isActive) << "the road beyond the blocker was never reached";
    const float nose = a.object->transform().position().z + 2;
    // The nose was 0.3 inside the block. It returns to the face and then backs off by 0.1, which
    // is the gap measured here.
    EXPECT_NEAR(face - nose, 0.1f, 0.01f) << "back at the face, then backed off";
    EXPECT_FALSE(a.movable->enabled());
}

TEST_F(CarTest, TheExitRoadTakesThePieceOntoItsPathAndRampsTheCart) {
    engine::Object& roadObject = world.createObject("Road");
    auto& path = roadObject.addComponent<engine::Path>();
    // A straight line keeps distances along the path easy to work out: x = -10 is 0 and x = 10 is
    // 20.
    path.smooth = false;
    path.points = {{-10, 0, 10}, {10, 0, 10}};
    auto& road = roadObject.addComponent<FinishPathTrigger>();
    road._path = &path;
    roadObject.addComponent<Car>(); // a road that is also a piece is still the road
    Piece a = make("A", {2, 0, 6});
    frames(1);
    a.movable->HandleSwipe({0, 0, 1});
    frames(1);
    touch(a, roadObject, {-10, 0, 9}, {10, 1, 11});
    EXPECT_FALSE(a.listener->isActive);
    EXPECT_FALSE(a.movable->enabled());
    // The piece drives at x = 2, which is 2 - (-10) = 12 units from the start of the path.
    EXPECT_NEAR(a.car->closestPoint, 12.0f, 1e-3f) << "distance units along the path";
    engine::Object& stray = world.createObject("Stray");
    touch(a, stray, {0, 0, 0}, {1, 1, 1}); // ignored during the glide
    // Starts at 2 because each of the two touch calls above has already run one frame.
    int glide = 2;
    // The cap of 60 frames ends the loop even if the cart never starts; the assertion below then
    // reports it.
    for (; glide < 60 && !a.cart->enabled(); ++glide) frames(1);
    // 0.2 s is 12 frames, and the tolerance accepts 10 to 14.
    EXPECT_NEAR(float(glide) * kFrame, 0.2f, 2.5f * kFrame) << "a glide of 0.2 s onto the road";
    ASSERT_TRUE(a.cart->enabled());
    EXPECT_EQ(a.cart->speed, 2.0f) << "the ramp starts at a third of the cart's speed";
    // The glide ends on the path point nearest to the piece: x is kept and z becomes 10.
    EXPECT_TRUE(engine::nearlyEqual(a.object->transform().position(), {2, 0, 10}, 1e-3f));
    // 0.1 s into the ramp the speed lies between 2 and 6; after another 0.25 s it must be exactly
    // 6.
    frames(6);
    EXPECT_GT(a.cart->speed, 2.0f);
    EXPECT_LT(a.cart->speed, 6.0f);
    seconds(0.25f);
    EXPECT_EQ(a.cart->speed, 6.0f);
    // From 12 the cart has 8 units left, under 1.4 s at full speed, so 3 s is ample.
    seconds(3.0f);
    EXPECT_TRUE(a.cart->atEnd());
}
