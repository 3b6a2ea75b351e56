// Delayed calls, routines, events and scene changes.
#include "platform/core/engine.h"
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Steps an engine by hand and checks when deferred work runs and when it is dropped: named delayed
// calls, coroutine routines, event handlers and scene loads. Worker is the owner such work is tied
// to, and its counters and log show what ran. The Scheduling fixture gives each test a new engine,
// and frames() moves it on by fixed steps, so the results depend on the durations passed in and no
// test has to sleep.
class Worker : public Component {
    HX_COMPONENT(Worker)
public:
    int calls = 0;
    int steps = 0;
    // Shared so that a test can still read the count after the component is destroyed.
    std::shared_ptr<int> beats = std::make_shared<int>(0);
    // Never finishes by itself: it ends only when it is stopped or its owner goes away or is
    // hidden.
    Routine beat(double every) {
        auto b = beats; // the routine's own copy survives the component
        for (;;) {
            co_await wait(every);
            ++*b;
        }
    }
    // Each entry is logged just after a wait ends, so the last one tells which wait the routine is
    // in now. Both pointers are taken by value: the coroutine keeps them alive while it is
    // suspended.
    Routine sequence(std::shared_ptr<std::vector<std::string>> log, std::shared_ptr<SceneLoad> load) {
        log->push_back("begin");
        co_await nextFrame();
        log->push_back("frame");
        co_await waitRealtime(0.5);
        log->push_back("real");
        co_await until(load);
        log->push_back("loaded");
    }
};

struct Scheduling : ::testing::Test {
    // Must stay above `world`, which is initialised from it.
    Engine engine;
    World& world = engine.world();
    // Ten default frames make about one second. Sums of 0.1 are not exact, so the tests check a
    // little before and after a due time, not right on it.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

} // namespace

TEST_F(Scheduling, DelayedCallsRunAfterTheirDelayAndCancelByName) {
    Object& o = world.createObject("o");
    Worker& w = o.addComponent<Worker>();
    w.invoke("LoadNext", 1.0f, [&] { ++w.calls; });
    w.invoke("Other", 0.5f, [&] { w.calls += 100; });
    w.cancelInvoke("Other");
    EXPECT_TRUE(w.isInvoking("LoadNext"));
    // 0.9 seconds in, LoadNext is not yet due, but Other would have added its 100 at 0.5 had the
    // cancel not worked.
    frames(9);
    EXPECT_EQ(w.calls, 0);
    frames(2);
    EXPECT_EQ(w.calls, 1);
    EXPECT_FALSE(w.isInvoking("LoadNext"));
}

TEST_F(Scheduling, DelayedCallsAndRoutinesEndWithTheirOwner) {
    Object& o = world.createObject("o");
    Worker& w = o.addComponent<Worker>();
    int fired = 0;
    w.invoke("Later", 1.0f, [&] { ++fired; });
    auto beats = w.beats;
    w.startRoutine(w.beat(0.25));
    // 0.6 seconds hold two beats of 0.25, and Later, due at 1.0, is still waiting when the owner
    // is destroyed.
    frames(6);
    int before = *beats;
    EXPECT_GE(before, 2);
    world.destroy(o);
    frames(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(*beats, before);
    // The routine must be removed, not merely left idle with its coroutine still held.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

// The scheduler skips frames where nothing can be due and looks up only owners it has not seen alive:
// a call made later for sooner still runs first, and a call of an owner already gone is dropped.
TEST_F(Scheduling, CallsMadeLaterAreDueAndDroppedAsTheirOwnTimesAndOwnersSay) {
    Object& o = world.createObject("o");
    Worker& w = o.addComponent<Worker>();
    std::vector<std::string> order;
    w.invoke("Late", 1.0f, [&] { order.push_back("late"); });
    frames(3);
    // Made at 0.3 and due at 0.7, ahead of Late at 1.0, so a remembered next due time has to move
    // forward.
    w.invoke("Soon", 0.4f, [&] { order.push_back("soon"); });
    Object& gone = world.createObject("gone");
    // The slot is taken while the component exists, as it is the only way to name the owner
    // afterwards.
    const SlotId goneWorker = gone.addComponent<Worker>().slot();
    world.destroy(gone);
    frames(1);
    // Goes straight to the scheduler, since the component is gone. This call takes a moment in
    // engine time, not a delay: made at 0.4, it is due at 0.5, in the next frame.
    engine.scheduler().invoke(goneWorker, "Never", engine.time().time + 0.1, [&] { order.push_back("never"); });
    // Late, Soon and Never: the call is accepted even though its owner no longer exists, and
    // dropped in the next frame.
    EXPECT_EQ(engine.scheduler().invokeCount(), 3u);
    frames(1);
    EXPECT_EQ(engine.scheduler().invokeCount(), 2u) << "the call of an owner already gone is dropped";
    frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"soon", "late"}));
    EXPECT_EQ(engine.scheduler().invokeCount(), 0u);
}

TEST_F(Scheduling, RoutinesStopByHandleAndWhenTheirObjectIsHidden) {
    Object& o = world.createObject("o");
    Worker& w = o.addComponent<Worker>();
    RoutineHandle h = w.startRoutine(w.beat(0.1));
    frames(3);
    w.stopRoutine(h);
    int n = *w.beats;
    frames(3);
    EXPECT_EQ(*w.beats, n);
    w.startRoutine(w.beat(0.1));
    // Hiding the object must end the new routine before its first beat, so the count stays at n.
    o.setActive(false);
    frames(3);
    EXPECT_EQ(*w.beats, n);
}

TEST_F(Scheduling, RoutineWaitsForFrameRealTimeAndBackgroundLoad) {
    engine.scenes().addScene("A", [](Engine&) {});
    engine.scenes().addScene("B", [](Engine& e) { e.world().createObject("fromB"); });
    engine.scenes().loadNow(0);
    Object& keeper = world.createObject("keeper");
    // Opening B removes ordinary objects. Without this the routine would end with its owner and
    // never log "loaded".
    keeper.dontDestroyOnLoad();
    Worker& w = keeper.addComponent<Worker>();
    auto log = std::make_shared<std::vector<std::string>>();
    engine.time().timeScale = 0.0f; // real-time waits ignore the time scale
    auto load = engine.scenes().loadSceneAsync("b");
    ASSERT_TRUE(load);
    // Set before any frame runs, so the load cannot open its scene early.
    load->setAllowSceneActivation(false);
    w.startRoutine(w.sequence(log, load));
    // Starting a routine runs it at once up to its first wait; no frame has passed yet.
    EXPECT_EQ(*log, std::vector<std::string>{"begin"});
    frames(1);
    EXPECT_EQ(log->back(), "frame");
    // Five frames of 0.1 cover the 0.5 seconds of real time, which is counted from the unscaled
    // frame durations.
    frames(5);
    EXPECT_EQ(log->back(), "real");
    frames(20);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "held activation stops at 0.9";
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.scenes().activeScene().name, "A");
    load->setAllowSceneActivation(true);
    // Leaves room for the scene to open and for the waiting routine to notice it.
    frames(2);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(log->back(), "loaded");
}

TEST_F(Scheduling, BackgroundProgressClimbsMonotonicallyToNinetyPercent) {
    engine.scenes().addScene("A", [](Engine&) {});
    engine.scenes().setBackgroundLoadSeconds(1.0f);
    auto load = engine.scenes().loadSceneAsync(0);
    load->setAllowSceneActivation(false);
    float last = 0;
    // 3 seconds for a load of 1 second, so the later rounds check that progress rests at 0.9.
    // Equal values are therefore allowed from one frame to the next.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_GE(load->progress(), last);
        EXPECT_LE(load->progress(), 0.9f);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(last, 0.9f);
}

TEST_F(Scheduling, SceneChangeKeepsOnlySurvivorsAndDropsTheirPendingWork) {
    int built = 0;
    engine.scenes().addScene("Menu", [&](Engine& e) {
        ++built;
        e.world().createObject("menuThing");
    });
    engine.scenes().addScene("GamePlay", [](Engine& e) { e.world().createObject("gameThing"); });
    engine.scenes().loadNow(0);
    Object& survivor = world.createObject("vibrate");
    survivor.dontDestroyOnLoad();
    Object& doomed = world.createObject("doomed");
    Worker& w = doomed.addComponent<Worker>();
    int fired = 0;
    // Shorter than one frame of 0.1, so it falls due in the same frame that ends with the scene
    // change.
    w.invoke("Later", 0.05f, [&] { ++fired; });
    ASSERT_TRUE(engine.scenes().loadScene("gameplay")) << "names match without regard to case";
    EXPECT_NE(world.find("menuThing"), nullptr) << "a plain load takes effect at the end of the frame";
    frames(1);
    EXPECT_EQ(fired, 1) << "due calls of this frame still ran before the change";
    EXPECT_EQ(world.find("menuThing"), nullptr);
    EXPECT_EQ(world.find("doomed"), nullptr);
    EXPECT_NE(world.find("gameThing"), nullptr);
    EXPECT_NE(world.find("vibrate"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene().name, "GamePlay");
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
}

TEST_F(Scheduling, ACallThatOpensASceneAtOnceEndsTheOldScenesOtherDueCalls) {
    engine.scenes().addScene("Menu", [](Engine&) {});
    engine.scenes().addScene("Next", [](Engine& e) {
        Worker& fresh = e.world().createObject("fresh").addComponent<Worker>();
        // Made at 0.1, while the scheduler is working through its due calls, so it is due at 0.15:
        // not in this frame but in the next, which ends at 0.2.
        fresh.invoke("Settle", 0.05f, [&fresh] { ++fresh.calls; });
    });
    engine.scenes().loadNow(0);
    Worker& first = world.createObject("first").addComponent<Worker>();
    Worker& second = world.createObject("second").addComponent<Worker>();
    int afterRan = 0;
    // Destroys the owner of the very call that is running, along with the owner of the next one.
    first.invoke("Open", 0.05f, [&] { engine.scenes().loadNow(1); });
    second.invoke("After", 0.05f, [&] { ++afterRan; });
    frames(1);
    EXPECT_EQ(afterRan, 0) << "due in the same frame, but its owner went with the old scene";
    Object* fresh = world.find("fresh");
    ASSERT_NE(fresh, nullptr);
    Worker* w = fresh->getComponent<Worker>();
    EXPECT_TRUE(w->isInvoking("Settle")) << "made while the due calls ran: it waits for its own time";
    frames(1);
    EXPECT_EQ(w->calls, 1);
    EXPECT_FALSE(w->isInvoking("Settle"));
}

TEST_F(Scheduling, EventsSurviveHandlersThatUnsubscribeOrDestroyDuringRaise) {
    Event<int> event;
    Object& a = world.createObject("a");
    Worker& wa = a.addComponent<Worker>();
    Object& b = world.createObject("b");
    Worker& wb = b.addComponent<Worker>();
    int sum = 0;
    // Declared before the subscription because the handler captures it by reference and needs the
    // token that subscribe() returns later.
    EventToken first = 0;
    first = event.subscribe(wa, [&](int v) {
        sum += v;
        // The handler goes on using its captures after this, so the event has to keep it alive
        // until it returns.
        event.unsubscribe(first);
        world.destroy(b); // b's handler must now be skipped
        event.subscribe([&](int) { sum += 1000; }); // waits for the next raise
    });
    // The amounts tell the handlers apart in the sum: 1 for the first, 10 for b's and 1000 for the
    // one added during the raise.
    event.subscribe(wb, [&](int v) { sum += 10 * v; });
    event.raise(1);
    EXPECT_EQ(sum, 1);
    event.raise(1);
    // The first handler has unsubscribed and b is gone, so only the late one runs: 1 + 1000.
    EXPECT_EQ(sum, 1001);
    EXPECT_TRUE(event.hasSubscribers());
    (void)wb;
}
