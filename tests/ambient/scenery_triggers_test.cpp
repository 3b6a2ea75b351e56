// The scenery's contact behaviours: reaction bubbles, the exit barrier, and the win, stop and fail zones.
#include "ambient/car_emoji.h"
#include "ambient/detector.h"
#include "ambient/for_trigger.h"
#include "ambient/parking_gate_oc.h"
#include "ambient/winning_car.h"
#include "platform/core/collision.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics.h"
#include "store/data.h"
#include "swipe/movable.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/swipe_fixture.h"

#include <vector>

using namespace Game;

namespace {

// The handlers are called directly with a made-up contact, so no physics step is needed and each
// test decides exactly when a touch happens.
struct SceneryTriggers : swipe_test::SwipeFixture {
    // Uses one string as both name and tag; the tag is what the behaviours tell things apart by.
    engine::Object& other(const char* tag) {
        engine::Object& o = world.createObject(tag);
        o.setTag(tag);
        return o;
    }
    // Fills in just the touched object and leaves the other two members null, so a handler tested
    // this way must work from that object alone.
    static engine::TriggerContact touch(engine::Object& o) { return {nullptr, &o, nullptr}; }
};

// The members are built in the order written: piece has to come before reactions, which is a
// component on it.
struct Bubbles : SceneryTriggers {
    engine::Object& piece = world.createObject("Car0");
    carEmoji& reactions = piece.addComponent<carEmoji>();
    engine::RecordingAudioBackend& audio = *engine.system<engine::AudioSystem>().recordingBackend();

    Bubbles() {
        // Seven bubbles, indexes 0 to 6, start hidden as children of the piece. The order of the
        // list matters, because the kinds of reaction are ranges of indexes.
        for (int i = 0; i < 7; ++i) {
            engine::Object& bubble = world.createObject("Emoji" + std::to_string(i), &piece.transform());
            bubble.setActive(false);
            reactions.emojis.push_back(&bubble);
        }
        reactions._audioSource = &piece.addComponent<engine::AudioSource>();
        engine::AudioClipData data;
        data.sampleRate = 1000;
        data.channels = 1;
        // 300 samples at 1000 per second give a clip of 0.3 seconds.
        data.samples.assign(300, 0.25f);
        reactions.FinishAudioWorking = engine::AudioClip::fromData("finish", std::move(data));
    }
    // Returns indexes rather than a count, so tests can check both how many bubbles show and which
    // range they come from.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < reactions.emojis.size(); ++i)
            if (reactions.emojis[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
};

} // namespace

TEST_F(Bubbles, ABumpShowsOneContactReactionForTwoSeconds) {
    for (const char* tag : {"Hurdle", "Player"}) {
        reactions.onTriggerEnter(touch(other(tag)));
        ASSERT_EQ(shown().size(), 1u) << tag;
        EXPECT_LE(shown()[0], carEmoji::kLastContact) << tag;
        // The two waits bracket the two seconds: still shown at 1.9, gone at 2.1. Each pass of the
        // loop thus ends with no bubble left to confuse the next.
        seconds(1.9f);
        EXPECT_EQ(shown().size(), 1u) << tag;
        seconds(0.2f);
        EXPECT_TRUE(shown().empty()) << tag;
    }
    // A wall or a road shows nothing.
    reactions.onTriggerEnter(touch(other("Untagged")));
    EXPECT_TRUE(shown().empty());
    // Covers the three touches above: none of them may play the finish sound.
    EXPECT_EQ(audio.timesPlayed("finish"), 0u);
}

// A new bump replaces the bubble shown and has its own two seconds, so bubbles never stack or blink off early.
TEST_F(Bubbles, ASecondBumpTakesOverTheBubble) {
    reactions.onTriggerEnter(touch(other("Hurdle")));
    seconds(1.5f);
    reactions.onTriggerEnter(touch(other("Player")));
    // This is 2.5 seconds after the first bump, when its own two seconds are over, but just 1.0
    // after the second. A hide left over from the first would show up here; the last wait reaches
    // 2.1 seconds after the second.
    seconds(1.0f);
    EXPECT_EQ(shown().size(), 1u);
    seconds(1.1f);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Bubbles, TheFinishShowsAHappyReactionWithItsSoundAndAHammerDestroysThePiece) {
    reactions.onTriggerEnter(touch(other("Finish")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_GE(shown()[0], carEmoji::kFirstFinish);
    EXPECT_LE(shown()[0], carEmoji::kLastFinish);
    EXPECT_EQ(audio.timesPlayed("finish"), 1u);
    seconds(2.1f);
    EXPECT_TRUE(shown().empty());

    // Taken before the hammer's touch, since a plain reference would not tell whether the object
    // is gone. The frame after the touch lets the destruction take effect.
    const engine::ObjectRef ref = piece.ref();
    reactions.onTriggerEnter(touch(other("Hammer")));
    frames(1);
    EXPECT_FALSE(ref.get());
}

TEST_F(SceneryTriggers, TheBarrierGoesUpOnEnterAndDownOnLeave) {
    engine::Object& barrier = world.createObject("ExitBarrier");
    engine::AnimatorController c;
    // Declares the two switches and a single state, enough for the gate to set them and the test
    // to read them back without any animation.
    c.boolParameter(ParkingGateOC::kUp).boolParameter(ParkingGateOC::kDown).state("Closed");
    auto& animator = barrier.addComponent<engine::Animator>();
    animator.controller = c.build();
    auto& gate = barrier.addComponent<ParkingGateOC>();
    gate._parkingAnim = &animator;
    engine::Object& piece = other("Player");

    gate.onTriggerEnter(touch(piece));
    EXPECT_TRUE(animator.getBool("up"));
    EXPECT_FALSE(animator.getBool("down"));
    gate.onTriggerExit(touch(piece));
    EXPECT_FALSE(animator.getBool("up"));
    EXPECT_TRUE(animator.getBool("down"));
    // "down" is never cleared: the next piece raises the arm with both set.
    gate.onTriggerEnter(touch(piece));
    EXPECT_TRUE(animator.getBool("up"));
    EXPECT_TRUE(animator.getBool("down"));
}

// Two different things are stopped: the piece loses its _speed, while the body that is frozen and
// later released belongs to the zone.
TEST_F(SceneryTriggers, TheStopZoneStopsAPieceAndHoldsItsBodyForThreeSeconds) {
    engine::Object& zone = world.createObject("StopZone0");
    auto& body = zone.addComponent<engine::Rigidbody>();
    auto& detector = zone.addComponent<Detector>();
    engine::Object& piece = other("Player");
    auto& movable = piece.addComponent<Movable>();
    movable._speed = 12;

    // A hurdle comes first, with a Movable of its own, so that it is the tag and not a missing
    // component that makes the zone ignore it.
    engine::Object& hurdle = other("Hurdle");
    hurdle.addComponent<Movable>()._speed = 5;
    detector.onTriggerEnter(touch(hurdle));
    EXPECT_EQ(hurdle.getComponent<Movable>()->_speed, 5.0f);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::None);

    detector.onTriggerEnter(touch(piece));
    EXPECT_EQ(movable._speed, 0.0f);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeAll);
    // Still held at 2.9 seconds and free at 3.1, which brackets the three seconds.
    seconds(2.9f);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::FreezeAll);
    seconds(0.2f);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::None);
}

TEST_F(SceneryTriggers, TheFailZoneFailsThroughTheGameplayManagerElseThePanels) {
    engine::Object& panelsFail = world.createObject("LevelFail");
    engine::Object& managerFail = world.createObject("LevelFailPanel");
    panelsFail.setActive(false);
    managerFail.setActive(false);
    world.createObject("Panels").addComponent<ManagerUI>().levelFail = &panelsFail;
    auto& zone = world.createObject("FailZone0").addComponent<ForTrigger>();

    // The first two touches happen with no GameplayManager in the world, so the failure goes to
    // ManagerUI's panel, and then just for the Player tag.
    zone.onTriggerEnter(touch(other("Hurdle")));
    EXPECT_FALSE(panelsFail.activeSelf());
    zone.onTriggerEnter(touch(other("Player")));
    EXPECT_TRUE(panelsFail.activeSelf());

    // Hidden again so the second half can show that it stays hidden: once a GameplayManager
    // exists, its panel opens instead of this one, not as well.
    panelsFail.setActive(false);
    engine::Object& managerObject = world.createObject("Gameplay");
    managerObject.addComponent<GameplayManager>().LevelFailPanel = &managerFail;
    // Raised first, so that the later check proves the failure clears it.
    store::Data::bossLevelPlayPressed(true);
    zone.onTriggerEnter(touch(other("Player")));
    EXPECT_TRUE(managerFail.activeSelf());
    EXPECT_FALSE(panelsFail.activeSelf());
    EXPECT_FALSE(store::Data::bossLevelPlayPressed());
    // The level number and "Failed" are joined without a space, and the expected text has to match
    // that.
    EXPECT_TRUE(engine::analytics(engine).recording()->contains(engine::ProgressionStatus::Fail, "Bayclog Level 0Failed"));
}

TEST_F(SceneryTriggers, TheWinningPieceWinsAtTheFinishAndShowsTheCompletePanelASecondLater) {
    engine::Object& complete = world.createObject("LevelComplete");
    complete.setActive(false);
    world.createObject("Panels").addComponent<ManagerUI>().levelComplete = &complete;
    engine::Object& piece = other("Player");
    auto& winner = piece.addComponent<WinningCar>();
    // Starts above zero so that the reset at the finish can be seen.
    store->setInt("totalCarsDestroyed", 2);

    winner.onTriggerEnter(touch(other("Hurdle")));
    EXPECT_EQ(stored("LevelCompletedd"), 0);
    // The win is stored and the count reset within this call; just the panel waits. It is still
    // hidden at 0.9 seconds and open at 1.1.
    winner.onTriggerEnter(touch(other("Finish")));
    EXPECT_EQ(stored("LevelCompletedd"), 1);
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
    seconds(0.9f);
    EXPECT_FALSE(complete.activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(complete.activeSelf());
}
