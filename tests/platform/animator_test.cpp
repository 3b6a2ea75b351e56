// Animators: parameters and transitions, clips on child paths, events, the enable switch and copies.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Each test gets an engine of its own. The world is a reference into that engine, so the engine
// member has to stay declared before it: members are initialised in the order of their
// declaration.
struct Animators : ::testing::Test {
    Engine engine;
    World& world = engine.world();

    // Runs n frames of dt seconds each. With the default step ten frames make one second, which is
    // what the expected poses and counts below are worked out from.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // A hurdle with its "Bar" child and the animator of hurdleController().
    Animator& hurdle();
};

// A hurdle whose "Bar" child sinks by one unit over a second once "hurdleDown" is set.
AnimatorControllerPtr hurdleController() {
    AnimatorController c;
    // Raised comes first and has no clip; it is the state an animator is in before anything is
    // set. The keys of Lowering are listed with the later one first, so the heights expected below
    // also need them taken in time order.
    c.state("Raised").state(
        "Lowering",
        AnimationClip("HurdleDown", 1.0f).position("Bar", {{1.0f, {0, -1, 0}}, {0.0f, {0, 0, 0}}}).build());
    c.transition("Raised", "Lowering").whenTrue("hurdleDown");
    c.transition("Lowering", "Raised").whenFalse("hurdleDown");
    return c.build();
}

// The clip finds its target by the path "Bar", so the child has to carry exactly that name. The
// world owns the objects and the caller only gets a reference.
Animator& Animators::hurdle() {
    Object& o = world.createObject("Hurdle");
    world.createObject("Bar", &o.transform());
    Animator& animator = o.addComponent<Animator>();
    animator.controller = hurdleController();
    return animator;
}

} // namespace

TEST_F(Animators, ABoolParameterDrivesTheLoweringClipOnAChild) {
    Animator& animator = hurdle();
    Object& bar = *animator.object().find("Bar");
    frames(3);
    EXPECT_EQ(animator.currentState(), "Raised");
    EXPECT_EQ(bar.transform().localPosition(), Vec3{});

    animator.setBool("hurdleDown", true);
    EXPECT_TRUE(animator.getBool("hurdleDown"));
    // The frame that takes the transition already moves the clip on: 5 frames of 0.1 s give 0.5 s
    // and thus y = -0.5. Were the first frame spent on the transition alone, the bar would be at
    // -0.4.
    frames(5);
    EXPECT_EQ(animator.currentState(), "Lowering");
    EXPECT_NEAR(bar.transform().localPosition().y, -0.5f, 1e-4f);
    // 1.5 s in all, past the end of the 1 s clip. It does not loop, so the bar neither rises nor
    // starts over.
    frames(10);
    EXPECT_NEAR(bar.transform().localPosition().y, -1.0f, 1e-6f) << "held at the last key";

    animator.setBool("hurdleDown", false);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Raised");
    EXPECT_NEAR(bar.transform().localPosition().y, -1.0f, 1e-6f) << "a state without a clip keeps the pose";
}

TEST_F(Animators, ADisabledAnimatorDoesNothingButKeepsItsParameters) {
    Animator& animator = hurdle();
    Object& bar = *animator.object().find("Bar");
    frames(1);
    animator.setEnabled(false);
    // Parameters can be written while the animator is off. The 20 frames that follow would be
    // enough for the whole descent if it still ran.
    animator.setBool("hurdleDown", true);
    frames(20);
    EXPECT_EQ(animator.currentState(), "Raised");
    EXPECT_EQ(bar.transform().localPosition(), Vec3{});
    EXPECT_TRUE(animator.getBool("hurdleDown"));
    // Half-way down, then switched off: the pose stays where it was, also after hiding and showing.
    animator.setEnabled(true);
    frames(6);
    animator.setEnabled(false);
    const Vec3 held = bar.transform().localPosition();
    // Hiding and showing the object must not switch the disabled component on again, nor put the
    // bar back to its start.
    animator.object().setActive(false);
    animator.object().setActive(true);
    frames(10);
    EXPECT_EQ(bar.transform().localPosition(), held);
    // Guards the comparison above, which would also pass if the bar had never moved.
    EXPECT_LT(held.y, -0.2f);
}

TEST_F(Animators, ATriggerLetsOneTransitionThroughAndIsUsedUp) {
    AnimatorController c;
    c.state("Idle").state(
        "Celebrate", AnimationClip("Cheer", 0.5f).scale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}).build());
    c.anyState("Celebrate").onTrigger("LevelEndTrigger");
    c.transition("Celebrate", "Idle").afterClip();
    Object& panel = world.createObject("Panel");
    Animator& animator = panel.addComponent<Animator>();
    animator.controller = c.build();
    frames(1);

    animator.setTrigger("LevelEndTrigger");
    frames(1);
    EXPECT_EQ(animator.currentState(), "Celebrate");
    EXPECT_FALSE(animator.getBool("LevelEndTrigger")) << "used up by the transition";
    std::vector<std::string> states;
    // The frame before this loop brought the clip to 0.1 s, so the first four samples are at 0.2,
    // 0.3, 0.4 and 0.5 s and still read Celebrate. The fifth frame finds the clip finished and
    // goes to Idle. A higher count would mean that the trigger had worked twice.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        states.push_back(animator.currentState());
    }
    EXPECT_EQ(std::count(states.begin(), states.end(), "Celebrate"), 4) << "plays its clip once, then leaves";
    EXPECT_EQ(states.back(), "Idle");

    // A trigger waits until a transition takes it; reset takes it back.
    animator.setEnabled(false);
    animator.setTrigger("LevelEndTrigger");
    animator.resetTrigger("LevelEndTrigger");
    animator.setEnabled(true);
    // Had the reset left the trigger set, the first of these frames would have entered Celebrate.
    frames(2);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(Animators, TheSwingsTwoEventsFireAtTheirTimesOncePerPlay) {
    AnimatorController c;
    // The event at 0.5 s is added before the one at 0.3 s, so the firing order checked below has
    // to come from the times and not from the order of the calls.
    c.state("Swing", AnimationClip("Swing", 1.0f)
                         .rotation("", {{0, {0, 0, 0}}, {0.5f, {0, 0, -90}}})
                         .event(0.5f, "Particles")
                         .event(0.3f, "Smash")
                         .build());
    Object& hammer = world.createObject("Hammer");
    Animator& animator = hammer.addComponent<Animator>();
    animator.controller = c.build();
    std::vector<std::pair<std::string, float>> fired;
    // The handlers note the state time at the moment of the call. They are registered once and go
    // on working after each later play().
    animator.onEvent("Smash", [&] { fired.push_back({"Smash", animator.stateTime()}); });
    animator.onEvent("Particles", [&] { fired.push_back({"Particles", animator.stateTime()}); });

    frames(20, 0.05f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, "Smash");
    // An event fires in the first frame whose time reaches it, so it may be late by up to one step
    // of 0.05 s but never early. The small margin allows for rounding in the summed steps.
    EXPECT_NEAR(fired[0].second, 0.3f, 0.05f + 1e-4f);
    EXPECT_GE(fired[0].second, 0.3f - 1e-4f);
    EXPECT_EQ(fired[1].first, "Particles");
    // The key says -90, but the angle is read back as 270, the same rotation. The last key is at
    // 0.5 s and its pose holds until the clip ends.
    EXPECT_NEAR(hammer.transform().localEulerAngles().z, 270.0f, 1e-2f);

    animator.play("Swing");
    frames(30, 0.05f);
    EXPECT_EQ(fired.size(), 4u) << "a new play fires them again, once";

    // One long frame over both moments still fires each once, in time order.
    fired.clear();
    animator.play("Swing");
    // Lets the 0.8 s frame through whole; a lower maximum could cut it off before the event at 0.5
    // s.
    engine.time().maximumDeltaTime = 1;
    frames(1, 0.8f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, "Smash");
}

TEST_F(Animators, EventsOfALoopingClipRepeatAndAnUnhandledOneIsLoggedOnce) {
    AnimatorController c;
    c.state("Walk", AnimationClip("Walk", 0.5f, true).event(0.0f, "Step").event(0.25f, "Sway").build());
    Object& walker = world.createObject("Walker");
    Animator& animator = walker.addComponent<Animator>();
    animator.controller = c.build();
    int steps = 0;
    animator.onEvent("Step", [&] { ++steps; });
    log::Capture capture;
    frames(10); // 1 s: steps at 0, 0.5 and 1.0
    EXPECT_EQ(steps, 3);
    // Sway comes round at 0.25 and 0.75 s, so a single line means that the second miss was passed
    // over in silence.
    EXPECT_EQ(capture.count("event 'Sway' of clip 'Walk' has no handler"), 1u);
}

TEST_F(Animators, AHandlerOwnedByADestroyedComponentIsSkippedAndCopiesStartAfresh) {
    AnimatorController c;
    c.state("Swing", AnimationClip("Swing", 1.0f).event(0.1f, "Smash").build());
    Object& tpl = world.createTemplate("HammerTemplate");
    Animator& original = tpl.addComponent<Animator>();
    original.controller = c.build();
    int calls = 0;
    original.onEvent("Smash", [&] { ++calls; });

    Object& hammer = world.instantiate(tpl);
    Animator& copy = *hammer.getComponent<Animator>();
    EXPECT_EQ(copy.controller, original.controller) << "the controller is shared";
    Object& listener = world.createObject("Listener");
    Animator& owner = listener.addComponent<Animator>();
    // The owner ties the handler to the life of a component on another object. The two handlers
    // add different amounts, so a wrong total tells which one ran: 1 for the template's, 10 for
    // this one.
    copy.onEvent("Smash", owner, [&] { calls += 10; });
    world.destroy(listener);
    log::Capture capture;
    // 0.3 s, well past the event at 0.1 s, so it does come due after its listener is gone.
    frames(3);
    EXPECT_EQ(calls, 0) << "the template's handler stays with the template; the owned one died";
    EXPECT_FALSE(capture.contains("no handler")) << "it had a handler, only a dead one";
}

TEST_F(Animators, UnknownNamesAreLoggedOnceAndChangeNothing) {
    log::Capture capture;
    AnimatorController c;
    c.state("Up");
    // The target state is never declared. build() reports that and drops the transition, but still
    // returns a controller that can be used.
    c.transition("Up", "Sideways").whenTrue("x");
    AnimatorControllerPtr built = c.build();
    EXPECT_TRUE(capture.contains("no state 'Sideways'"));
    EXPECT_TRUE(built->transitions().empty());

    Object& gate = world.createObject("Gate");
    Animator& animator = gate.addComponent<Animator>();
    animator.controller = built;
    // The controller has a state "Up" but no parameter "up". Setting it twice gives one line, and
    // reading it back gives false because nothing was stored.
    animator.setBool("up", true);
    animator.setBool("up", true);
    animator.play("Open");
    EXPECT_EQ(capture.count("animator Gate: no parameter 'up'"), 1u);
    EXPECT_FALSE(animator.getBool("up"));
    EXPECT_TRUE(capture.contains("no state 'Open' to play"));
}
