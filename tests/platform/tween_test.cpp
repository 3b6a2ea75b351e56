// Tweens: clocks and eases, punch shape, timelines, kills, identities, destroyed targets, physics steps.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/punch.h"
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Each test gets its own engine, and world and tweens are references into it, so engine must stay
// declared before them: members are initialized in declaration order.
struct Tweening : ::testing::Test {
    Engine engine;
    World& world = engine.world();
    TweenSystem& tweens = engine.system<TweenSystem>();

    // Creates a parentless object and hands back its transform. The reference is good only while
    // the object lives, so tests that loop destroy theirs at the end of each pass.
    Transform& make(const char* name, Vec3 position = {}) {
        Transform& t = world.createObject(name).transform();
        t.setPosition(position);
        return t;
    }
    // A tween's first update only starts its clock at 0, so n frames after creation show it at (n
    // - 1) * dt: 4 frames of 0.1 s give 0.3 s, not 0.4 s.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

// The signed angle in degrees about the local x axis from `from` to `to`.
float pitchBetween(const Quat& from, const Quat& to) { return deltaAngle(0, (from.inverse() * to).eulerAngles().x); }

void expectSameRotation(const Quat& a, const Quat& b) {
    EXPECT_LT(angleBetween(a, b), 1e-3f);
}

} // namespace

// Both tweens share the frames but differ in every setting. At 1.0 s of 2.0 s the plain one has
// covered 1 - 0.5 * 0.5 = 0.75 of its range, which is 1.5.
TEST_F(Tweening, ClockStartsAtFirstUpdateWithDefaultEaseDelayAndSnapping) {
    std::vector<float> plain, snapped;
    tweens.value(0, 2, 2.0f, [&](float v) { plain.push_back(v); });
    tweens.value(0, 10, 1.0f, [&](float v) { snapped.push_back(v); }).setDelay(0.5f).setSnapping(true).setEase(Ease::Linear);
    frames(1);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], 0.0f) << "the first update writes the start value";
    EXPECT_TRUE(snapped.empty()) << "a delayed tween writes nothing before its delay is over";
    frames(10);
    EXPECT_NEAR(plain.back(), 1.5f, 1e-4f) << "out-quadratic by default: three quarters of the way at half time";
    frames(5);
    // Sixteen frames put the clock at 1.5 s. The delay ends at 0.5 s, so the writes fall at 0.5,
    // 0.6 and so on to 1.5: eleven values, one whole unit apart.
    ASSERT_EQ(snapped.size(), 11u);
    for (float v : snapped) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(snapped.back(), 10.0f);
    frames(5);
    EXPECT_EQ(plain.back(), 2.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweening, EasesAreExactAtBothEnds) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
        // The ends are compared without tolerance because other tests expect a finished tween to
        // sit exactly on its end value; only the midpoint is allowed rounding.
        EXPECT_EQ(evaluateEase(e, 0), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1), 1.0f);
        EXPECT_NEAR(evaluateEase(e, 0.5f), e == Ease::OutQuad ? 0.75f : 0.5f, 1e-6f);
    }
}

TEST_F(Tweening, PunchRotationPeaksEarlySwingsDecaysAndReturnsExactly) {
    Transform& t = make("piece");
    // A turned starting pose makes the check relative: the pitch is measured from start, and the
    // return must be to this pose rather than to identity.
    t.setLocalEulerAngles({0, 30, 0});
    const Quat start = t.localRotation();
    const float strength = 4.0f, duration = 0.5f;
    tweens.punchRotation(t, {strength, 0, 0}, duration, 8, 1.0f).setEase(Ease::Linear);
    std::vector<float> samples;
    // Sample i is taken at i * 0.01 s, so the punch ends at sample 50 and the last samples see the
    // piece at rest.
    for (int i = 0; i < 60; ++i) {
        engine.frame(0.01f);
        samples.push_back(pitchBetween(start, t.localRotation()));
    }
    // earlyMax covers the first 0.12 s and lateMax 0.30 to 0.49 s, while firstPeak runs over every
    // sample, so its upper bound holds for the whole motion.
    float firstPeak = 0, earlyMax = 0, lateMax = 0;
    int signChanges = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float a = std::fabs(samples[i]);
        if (i < 12) earlyMax = std::max(earlyMax, a);
        if (i >= 30 && i < 50) lateMax = std::max(lateMax, a);
        // A negative product means two neighbouring samples lie on opposite sides of the start. A
        // sample of exactly zero gives no negative product, so the count can only come out low.
        if (i > 0 && samples[i] * samples[i - 1] < 0) ++signChanges;
        firstPeak = std::max(firstPeak, a);
    }
    EXPECT_NEAR(earlyMax, strength, 0.1f) << "the peak comes in the first swing at about the full strength";
    EXPECT_LE(firstPeak, strength + 1e-3f);
    EXPECT_GE(signChanges, 4) << "it swings to both sides";
    EXPECT_LT(lateMax, 0.5f * earlyMax) << "the swings decay";
    // Without this, a punch that stopped long before its duration was over would pass the decay
    // check with a lateMax of zero.
    EXPECT_GT(lateMax, 0.0f);
    EXPECT_FALSE(tweens.isTweening(t));
    expectSameRotation(t.localRotation(), start);
    // Exact equality matters here: any remainder at the end would stay in the pose after the punch
    // is over.
    EXPECT_EQ(punchOffset({strength, 0, 0}, makePunchShape(duration, 8, 1), 1.0f), Vec3::zero());
}

TEST_F(Tweening, RotationGoesTheShorterWayRound) {
    struct Case {
        float from, to, halfway;
    };
    // 350 to 10 goes up 20 degrees through 0, and 10 to 350 goes back the same way. 90 to 270.5 is
    // 180.5 degrees upwards, so it must go 179.5 down, with its half way at 90 - 89.75 = 0.25.
    for (Case c : {Case{350, 10, 0}, Case{10, 350, 0}, Case{0, 270, 315}, Case{90, 270.5f, 0.25f}}) {
        Transform& t = make("plane");
        t.setEulerAngles({0, c.from, 0});
        tweens.rotate(t, Quat::euler(0, c.to, 0), 1.0f).setEase(Ease::Linear);
        // The signed shorter arc sets the allowed range. For 0 to 270 it is -90 to 0, so a single
        // step the long way round fails at once, even if the end is right.
        float lo = std::min(0.0f, deltaAngle(c.from, c.to)), hi = std::max(0.0f, deltaAngle(c.from, c.to));
        // Eleven frames because the first only starts the clock; i then counts tenths of the turn,
        // and i == 5 is half way.
        for (int i = 0; i <= 10; ++i) {
            frames(1);
            float travelled = deltaAngle(c.from, t.eulerAngles().y);
            EXPECT_GE(travelled, lo - 1e-2f) << c.from << " to " << c.to;
            EXPECT_LE(travelled, hi + 1e-2f) << c.from << " to " << c.to;
            if (i == 5) {
                EXPECT_NEAR(deltaAngle(c.halfway, t.eulerAngles().y), 0.0f, 1e-2f) << c.from << " to " << c.to;
            }
        }
        EXPECT_NEAR(deltaAngle(c.to, t.eulerAngles().y), 0.0f, 1e-3f);
        world.destroy(t.object());
    }
}

TEST_F(Tweening, TimelineAppendJoinIntervalInsertAndCallbacksAtTheirTimes) {
    // A turn: advance and rotate together for 0.5 s, an interval of 0.5 s, and a straight leg that starts
    // with the interval (join) from where the advance ended.
    for (bool jumpOver : {false, true}) {
        SCOPED_TRACE(jumpOver ? "one long frame" : "frame by frame");
        Transform& t = make("plane");
        std::vector<std::string> log;
        Vec3 atQuarterOfLeg;
        TimelineHandle tl = tweens.timeline();
        // The advance and the turn fill 0 to 0.5 s and the interval 0.5 to 1.0. The leg joins the
        // interval's start, not its end, so it runs from 0.5 to 1.5 and sets the total duration.
        tl.append(tweens.move(t, {1, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { log.push_back("advance"); }))
            .join(tweens.rotate(t, Vec3{0, 90, 0}, 0.5f).setEase(Ease::Linear))
            .appendInterval(0.5f)
            .join(tweens.move(t, {1, 0, 4}, 1.0f).setEase(Ease::Linear).onComplete([&] { log.push_back("leg"); }))
            .insertCallback(0.75f, [&] {
                log.push_back("0.75");
                // Read inside the callback, so in the long frame the timeline has to stand at 0.75
                // s when it fires. If the whole frame were applied first, this would read z = 4
                // instead of 1.
                atQuarterOfLeg = t.position();
            })
            .insert(0.25f, tweens.value(0, 1, 0.25f, [](float) {}).onComplete([&] { log.push_back("insert"); }));
        tl.onComplete([&] { log.push_back("timeline"); });
        EXPECT_FLOAT_EQ(tl.duration(), 1.5f);
        if (jumpOver) {
            // The limit on a frame's length is raised so that the 5 s frame counts in full and
            // passes every event at once.
            engine.time().maximumDeltaTime = 10.0f;
            // A frame of zero length uses up the first update, which starts the clock; the next
            // frame then crosses the whole timeline.
            frames(1, 0.0f);
            frames(1, 5.0f);
        } else {
            frames(1); // begins at 0
            frames(5);
            EXPECT_TRUE(nearlyEqual(t.position(), {1, 0, 0}));
            // The inserted value runs from 0.25 to 0.5 s and ends together with the advance, so
            // this also fixes the order of callbacks that fall at the same time.
            EXPECT_EQ(log, (std::vector<std::string>{"advance", "insert"}));
            frames(5);
            EXPECT_TRUE(nearlyEqual(t.position(), {1, 0, 2}, 1e-3f)) << "the leg is half way at 1.0 s";
            EXPECT_TRUE(tl.isActive());
            frames(5);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"advance", "insert", "0.75", "leg", "timeline"}));
        EXPECT_TRUE(nearlyEqual(atQuarterOfLeg, {1, 0, 1}, 1e-3f)) << "the leg began where the advance ended";
        EXPECT_TRUE(nearlyEqual(t.position(), {1, 0, 4}));
        EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_FALSE(tl.isActive());
        world.destroy(t.object());
    }
}

TEST_F(Tweening, KillWithOrWithoutCompletion) {
    for (bool complete : {false, true}) {
        Transform& t = make("piece");
        int completed = 0;
        TweenHandle h = tweens.move(t, {0, 0, 1}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; });
        TweenHandle shake = tweens.punchRotation(t, {5, 0, 0}, 1.0f, 2);
        frames(4);
        EXPECT_TRUE(tweens.isTweening(t));
        // The count covers the move and the punch, since both have this transform as target.
        EXPECT_EQ(tweens.kill(t, complete), 2);
        EXPECT_FALSE(h.isActive());
        EXPECT_FALSE(shake.isActive());
        EXPECT_FALSE(tweens.isTweening(t));
        EXPECT_EQ(completed, complete ? 1 : 0);
        // Four frames put the linear move at 0.3 of its second, so z is 0.3 when it is stopped and
        // 1 when it is completed.
        EXPECT_NEAR(t.position().z, complete ? 1.0f : 0.3f, 1e-4f);
        if (complete) {
            expectSameRotation(t.localRotation(), Quat::identity()); // the shake snaps back
        } else {
            // Without completion the piece keeps whatever tilt the punch had given it; nothing
            // restores the starting pose.
            EXPECT_GT(angleBetween(t.localRotation(), Quat::identity()), 0.1f);
        }
        Vec3 left = t.position();
        frames(3);
        EXPECT_EQ(t.position(), left) << "a killed tween writes nothing more";
        EXPECT_FALSE(h.kill(true)) << "killing twice does nothing";
        EXPECT_EQ(completed, complete ? 1 : 0);
        world.destroy(t.object());
    }
}

TEST_F(Tweening, KillByStringIdentityOrByObjectIdentityOrTarget) {
    Transform& a = make("a");
    Transform& b = make("b");
    float pitchA = -1, pitchOther = -1;
    tweens.value(0, 2, 2.0f, [&](float v) { pitchA = v; }).setId("Piece");
    tweens.value(0, 2, 2.0f, [&](float v) { pitchA = v; }).setId("Piece"); // same name, another piece
    tweens.value(0, 2, 2.0f, [&](float v) { pitchOther = v; }).setId("Other");
    // This tween moves a but answers to b as well, so killing b below has to stop it along with
    // b's own move.
    tweens.move(a, {5, 0, 0}, 1.0f).setId(b); // identified by another transform
    tweens.move(b, {0, 5, 0}, 1.0f);
    frames(5);
    EXPECT_TRUE(tweens.isTweening("Piece"));
    EXPECT_EQ(tweens.kill("Piece"), 2) << "every tween of that name";
    float stoppedAt = pitchA;
    EXPECT_FALSE(tweens.isTweening("Piece"));
    EXPECT_EQ(tweens.kill(b), 2) << "b is the target of one and the identity of the other";
    EXPECT_FALSE(tweens.isTweening(a));
    frames(5);
    EXPECT_EQ(pitchA, stoppedAt) << "killed without completion: the value stays where it was";
    // All three values follow the same curve. At 0.4 s they stand at 2 * (1 - 0.8 * 0.8) = 0.72;
    // five frames later only the surviving one has moved on, to about 1.4.
    EXPECT_GT(pitchOther, stoppedAt);
    EXPECT_TRUE(tweens.isTweening("Other"));
    EXPECT_EQ(tweens.killAll(), 1);
}

// Kills and questions by object or name skip the scan when no tween names them: renamed, retargeted,
// nested, freed tweens and objects sharing those shortcuts must still be found or not found exactly.
TEST_F(Tweening, KillsFindTweensAfterRenamingNestingAndFreeing) {
    Transform& first = make("first");
    // Enough objects that some share the kill shortcut's buckets with `first`.
    std::vector<Transform*> others;
    for (int i = 0; i < 600; ++i) others.push_back(&make("other"));
    float v = 0;
    // The second setId replaces the first, and the lookup shortcut has to drop the old name as
    // well as learn the new one.
    TweenHandle renamed = tweens.value(0, 1, 5.0f, [&](float x) { v = x; }).setId("old").setId("new");
    TweenHandle retargeted = tweens.value(0, 1, 5.0f, [&](float x) { v = x; }).setId(*others[7]).setId(first);
    TimelineHandle tl = tweens.timeline();
    tl.append(tweens.move(*others[300], {1, 0, 0}, 5.0f));
    frames(1);
    EXPECT_FALSE(tweens.isTweening("old")) << "a tween renamed answers to its new name only";
    EXPECT_EQ(tweens.kill(*others[7]), 0) << "nor to the identity it had before";
    EXPECT_TRUE(tweens.isTweening(*others[300])) << "a tween inside a timeline is found through it";
    EXPECT_EQ(tweens.kill(*others[300]), 1);
    // None of these may be reported by mistake, even where one shares a bucket with first, whose
    // tween is still running.
    for (Transform* t : others) {
        if (t == others[300]) continue;
        EXPECT_FALSE(tweens.isTweening(*t));
    }
    EXPECT_EQ(tweens.kill("new"), 1);
    frames(1); // frees the killed ones
    EXPECT_TRUE(tweens.isTweening(first)) << "freeing others leaves the rest of a shared bucket";
    EXPECT_TRUE(retargeted.isActive());
    EXPECT_FALSE(renamed.isActive());
    tweens.move(*others[0], {0, 1, 0}, 1.0f).setId("new");
    EXPECT_TRUE(tweens.isTweening("new")) << "a name used again after its tween was freed";
    EXPECT_EQ(tweens.kill(first), 1);
    EXPECT_EQ(tweens.kill(*others[0]), 1);
    // The target is given as an object and the kill below asks by its transform; both have to lead
    // to the same tween.
    tweens.value(0, 1, 1.0f, [&](float x) { v = x; }).setTarget(&others[5]->object());
    EXPECT_EQ(tweens.kill(*others[5]), 1) << "a target given after the tween was made";
}

TEST_F(Tweening, TweenOfADestroyedTargetEndsQuietly) {
    Transform& t = make("piece");
    Transform& other = make("other");
    int calls = 0;
    TweenHandle move = tweens.move(t, {0, 0, 1}, 1.0f).onComplete([&] { ++calls; });
    TweenHandle pitch = tweens.value(0, 1, 1.0f, [&](float) { ++calls; }).setTarget(&t.object());
    TimelineHandle tl = tweens.timeline()
                            .append(tweens.move(other, {1, 0, 0}, 0.5f))
                            .join(tweens.rotate(t, Vec3{0, 90, 0}, 0.5f))
                            .appendCallback([&] { ++calls; });
    frames(3);
    // Made after the frames, so it has not had an update when its target is destroyed. That covers
    // a tween still waiting to start.
    TweenHandle late = tweens.punchRotation(t, {1, 0, 0}, 1.0f).onComplete([&] { ++calls; });
    // The value tween has already counted its updates in the frames above; from here on any call
    // at all is an error.
    calls = 0;
    world.destroy(t.object());
    EXPECT_TRUE(late.kill(true)) << "killed, but not completed onto a destroyed target";
    // One more second is enough for each tween and for the timeline's last callback to have come
    // due, so a count of zero means they were dropped, not merely late.
    frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(pitch.isActive());
    EXPECT_FALSE(tl.isActive()) << "a timeline ends with any object it moves";
    EXPECT_FALSE(tweens.isTweening(other));
    EXPECT_EQ(tweens.kill(move, true), false);
}

TEST_F(Tweening, PhysicsStepTweensAdvanceOnlyInSteps) {
    Transform& body = make("body");
    Transform& shown = make("shown");
    tweens.moveBody(body, {0, 0, 1}, 0.1f).setEase(Ease::Linear);
    tweens.move(shown, {0, 0, 1}, 0.1f).setEase(Ease::Linear);
    // The expected table below is built on this step length: 0.02 s of a 0.1 s move is 0.2 per
    // step, and two frames of 0.01 s make one step.
    ASSERT_EQ(engine.time().fixedDeltaTime, 0.02f);
    std::vector<float> seen;
    std::vector<float> frameTween;
    for (int i = 0; i < 14; ++i) {
        engine.frame(0.01f); // a physics step every second frame
        seen.push_back(body.position().z);
        frameTween.push_back(shown.position().z);
    }
    // The step in frame 1 only starts the clock. Frame 3 brings 0.2, and each second frame adds as
    // much until frame 11 reaches 1.
    const std::vector<float> expected{0, 0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1, 1};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_NEAR(frameTween[5], 0.5f, 1e-4f) << "a frame tween advances every frame";
}

TEST_F(Tweening, CompletionCallbacksChainAndTimelinesRefuseLateChanges) {
    Transform& heli = make("heli");
    std::vector<std::string> steps;
    tweens.rotate(heli, Vec3{0, 90, 0}, 0.2f).onComplete([&] {
        steps.push_back("turned");
        // Starts a tween from inside the tween system's own update, so the system has to accept
        // additions while it is running callbacks.
        tweens.move(heli, {0, 0, 3}, 0.2f).onComplete([&] { steps.push_back("arrived"); });
    });
    TimelineHandle tl = tweens.timeline().appendInterval(1.0f);
    // The timeline can be extended until its first update; this frame starts it, which makes the
    // append below too late.
    frames(1);
    log::Capture capture;
    tl.append(tweens.move(heli, {9, 9, 9}, 0.1f));
    EXPECT_TRUE(capture.contains("timeline that has started"));
    EXPECT_FLOAT_EQ(tl.duration(), 1.0f);
    // The turn ends in the second of these frames and the move needs up to three more to start and
    // run its 0.2 s, which leaves one to spare.
    frames(6);
    EXPECT_EQ(steps, (std::vector<std::string>{"turned", "arrived"}));
    EXPECT_TRUE(nearlyEqual(heli.position(), {0, 0, 3}));
}
