// The swipe gesture: threshold per input frame, one report per finger-down, touch 0 only, the mouse.
#include "platform/input/input.h"
#include "swipe/player_input_provider.h"
#include "swipe_fixture.h"

#include <vector>

using namespace Game;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Pushes raw touches and mouse buttons into the engine's input and collects what the provider
// reports as pressed and released. The isSwiped latch links the two: a report sets it, further
// movement is ignored while it is set, and a lift or a cancel clears it.
struct PlayerInput : swipe_test::SwipeFixture {
    PlayerInputProvider* provider = nullptr;
    std::vector<engine::Touch> pressed, released;

    PlayerInput() {
        provider = &world.createObject("Input").addComponent<PlayerInputProvider>();
        provider->FingerPressed.subscribe([this](engine::Touch t) { pressed.push_back(t); });
        provider->FingerReleased.subscribe([this](engine::Touch t) { released.push_back(t); });
    }
    // A frame is stepped after the event, so two touch events never share a frame and a delta
    // covers a single step.
    void touch(TouchPhase phase, Vec2 p, int finger = 0) {
        engine.input().pushTouch(finger, phase, p);
        frames(1);
    }
    void mouse(bool down, Vec2 p) {
        // The pointer moves before the button changes, so the click happens at p.
        engine.input().pushMouseMove(p);
        engine.input().pushMouseButton(0, down);
        frames(1);
    }
};

} // namespace

TEST_F(PlayerInput, SlowSlidesNeverCountAndExactlyThreePixelsIsNotEnough) {
    touch(TouchPhase::Began, {100, 100});
    // The slides add up to 120 pixels, but a frame is judged alone and 3 is not more than 3.
    for (int i = 1; i <= 40; ++i) touch(TouchPhase::Moved, {100, 100 + 3.0f * float(i)});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(provider->isSwiped);
    // The slides ended at y = 100 + 3 x 40 = 220, so this step is 4 pixels; the report carries
    // that, not the 124 since finger-down.
    touch(TouchPhase::Moved, {100, 224});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].deltaPosition, (Vec2{0, 4}));
    EXPECT_EQ(pressed[0].position, (Vec2{100, 224}));
}

TEST_F(PlayerInput, OneReportPerFingerDownUntilLiftedOrCancelled) {
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Moved, {50, 0});
    touch(TouchPhase::Moved, {100, 0});
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_TRUE(provider->isSwiped);
    touch(TouchPhase::Ended, {100, 0});
    EXPECT_FALSE(provider->isSwiped);
    EXPECT_EQ(released.size(), 1u);

    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Moved, {0, 50});
    EXPECT_EQ(pressed.size(), 2u);
    touch(TouchPhase::Canceled, {0, 50});
    EXPECT_FALSE(provider->isSwiped);
    EXPECT_EQ(released.size(), 1u); // a cancel reports nothing
}

TEST_F(PlayerInput, TheLatchMovesWithoutSubscribersAndASecondFingerIsIgnored) {
    provider->FingerPressed.clear();
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Moved, {0, 40});
    EXPECT_TRUE(provider->isSwiped);
    touch(TouchPhase::Ended, {0, 40});

    // clear() also removed the fixture's own listener, so it has to be added again.
    provider->FingerPressed.subscribe([this](engine::Touch t) { pressed.push_back(t); });
    touch(TouchPhase::Began, {0, 0}, 0);
    touch(TouchPhase::Began, {500, 500}, 1);
    touch(TouchPhase::Moved, {600, 600}, 1); // only touch 0 is examined
    EXPECT_TRUE(pressed.empty());
}

TEST_F(PlayerInput, EveryMouseClickReportsOncePressedAndOnceReleased) {
    for (int click = 0; click < 3; ++click) {
        mouse(true, {200, 300});
        frames(2); // held: no repeat
        mouse(false, {200, 300});
        EXPECT_FALSE(provider->isSwiped) << "click " << click;
    }
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_EQ(released.size(), 3u);
    EXPECT_EQ(pressed[2].position, (Vec2{200, 300}));
    // A mouse press is reported without any movement, so its delta is zero and the threshold does
    // not apply.
    EXPECT_EQ(pressed[2].deltaPosition, (Vec2{0, 0}));
}
