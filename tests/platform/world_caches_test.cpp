// What the world keeps between frames so a frame costs what changes: cached world transforms, the lists
// of components with update hooks, the kept lists of component types, and the single pass that ends
// the pending work of destroyed trees. Each must read exactly as recomputing everything would.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The world values of a transform walked up the parent chain from its local values, with no cache.
struct Walked {
    Vec3 position, scale;
    Quat rotation;
    Mat4 matrix;
};

Walked walk(const Transform& t) {
    const Transform* p = t.parent();
    const Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    if (!p) return {t.localPosition(), t.localScale(), t.localRotation(), local};
    const Walked up = walk(*p);
    const Mat4 matrix = up.matrix * local;
    return {{matrix.at(0, 3), matrix.at(1, 3), matrix.at(2, 3)}, scale(up.scale, t.localScale()),
            (up.rotation * t.localRotation()).normalized(), matrix};
}

void expectWalked(const Transform& t, const std::string& after) {
    SCOPED_TRACE(after);
    const Walked w = walk(t);
    EXPECT_EQ(t.position(), w.position);
    EXPECT_EQ(t.rotation(), w.rotation);
    EXPECT_EQ(t.lossyScale(), w.scale);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.localToWorld().m[i], w.matrix.m[i]) << "matrix element " << i;
    const Vec3 point{0.25f, -3, 1.5f};
    EXPECT_EQ(t.transformPoint(point), w.matrix.transformPoint(point));
}

std::vector<std::string>* g_calls = nullptr;

class Ticker : public Component {
    HX_COMPONENT(Ticker)
public:
    std::string label;
    std::function<void()> onUpdate;
    void update() override {
        g_calls->push_back(label);
        if (onUpdate) onUpdate();
    }
    void fixedUpdate() override { g_calls->push_back(label + ".fixed"); }
};

// Has work every other frame only, as an effect that goes idle does.
class Napper : public Component {
    HX_COMPONENT(Napper)
public:
    int work = 0;
    void update() override {
        if (work == 0) {
            pauseUpdates();
            return;
        }
        --work;
        g_calls->push_back("napper");
    }
    void wake(int frames) {
        work = frames;
        resumeUpdates();
    }
};

class Waiter : public Component {
    HX_COMPONENT(Waiter)
public:
    int* fired = nullptr;
    void start() override {
        invoke("later", 0.05f, [this] { ++*fired; });
        startRoutine(tick());
    }

private:
    Routine tick() {
        for (;;) {
            co_await wait(0.02);
            ++*fired;
        }
    }
};

struct WorldCaches : ::testing::Test {
    std::vector<std::string> calls;
    Engine engine;
    World& world = engine.world();
    WorldCaches() { g_calls = &calls; }
    ~WorldCaches() override { g_calls = nullptr; }
    void frame() { engine.frame(1.0f / 60.0f); }
    Ticker& ticker(const std::string& label, Transform* parent = nullptr) {
        Ticker& t = world.createObject(label, parent).addComponent<Ticker>();
        t.label = label;
        return t;
    }
    std::vector<std::string> updates() {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.find(".fixed") == std::string::npos) out.push_back(c);
        calls.clear();
        return out;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(WorldCaches, CachedWorldTransformsEqualAWalkUpTheChainAfterEveryKindOfChange) {
    Object& root = world.createObject("root");
    Object& mid = world.createObject("mid", &root.transform());
    Object& leaf = world.createObject("leaf", &mid.transform());
    Object& other = world.createObject("other");
    other.transform().setPosition({-4, 2, 1});
    other.transform().setEulerAngles({10, 20, 30});
    Transform& r = root.transform();
    Transform& m = mid.transform();
    Transform& l = leaf.transform();
    l.setLocalPosition({0.3f, 1.7f, -2.1f});
    l.setLocalEulerAngles({5, 15, 25});
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"root moved", [&] { r.setLocalPosition({1, 2, 3}); }},
        {"root turned", [&] { r.setLocalRotation(Quat::euler({0, 37, 0})); }},
        {"root scaled unevenly", [&] { r.setLocalScale({2, 0.5f, 3}); }},
        {"middle turned by Euler angles", [&] { m.setLocalEulerAngles({12, -40, 7}); }},
        {"middle placed in the world", [&] { m.setPosition({5, -1, 2}); }},
        {"middle turned in the world", [&] { m.setRotation(Quat::euler({0, 0, 90})); }},
        {"middle moved under another parent, keeping its world place", [&] { m.setParent(&other.transform()); }},
        {"the new parent moved", [&] { other.transform().setLocalPosition({7, 7, 7}); }},
        {"middle moved back, taking its local place along", [&] { m.setParent(&r, false); }},
        {"leaf made a root", [&] { l.setParent(nullptr); }},
        {"leaf put back", [&] { l.setParent(&m); }},
        {"root mirrored", [&] { r.setLocalScale({-1, 1, 1}); }},
    };
    for (const auto& [name, change] : changes) {
        expectWalked(l, "before: " + name); // reads fill the caches
        const uint32_t version = l.worldVersion();
        change();
        EXPECT_GT(l.worldVersion(), version) << name;
        expectWalked(l, name);
        expectWalked(m, name);
    }
    // Reading and re-ordering siblings change no world value.
    const uint32_t version = l.worldVersion();
    ticker("sibling", &m);
    l.setSiblingIndex(1);
    expectWalked(l, "reads");
    EXPECT_EQ(l.worldVersion(), version);
}

TEST_F(WorldCaches, ADestroyedTreeReadsThroughItsHandlesAsBefore) {
    Object& root = world.createObject("root");
    root.transform().setPosition({10, 0, 0});
    Object& child = world.createObject("child", &root.transform());
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(child.transform().position(), (Vec3{11, 0, 0}));
    world.destroy(root);
    // Until the end of the frame the objects are still there, their parent handles absent.
    EXPECT_EQ(child.transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(root.transform().position(), (Vec3{10, 0, 0}));
}

TEST_F(WorldCaches, UpdatesRunInSlotOrderAndFollowEnablingAndDisablingWithinTheLoop) {
    Ticker& a = ticker("a");
    Ticker& b = ticker("b");
    Ticker& c = ticker("c");
    Ticker& d = ticker("d");
    frame();
    EXPECT_EQ(updates(), (Strings{"a", "b", "c", "d"}));

    // An earlier hook disables a later component (it misses this frame) and enables another later one
    // (it runs in this frame, in its place).
    b.setEnabled(false);
    frame();
    EXPECT_EQ(updates(), (Strings{"a", "c", "d"}));
    a.onUpdate = [&] {
        c.setEnabled(false);
        b.setEnabled(true);
    };
    frame();
    EXPECT_EQ(updates(), (Strings{"a", "b", "d"}));
    a.onUpdate = {};

    // A destroyed component's slot goes to the next one made: it runs from that slot on.
    world.destroy(a.object());
    frame();
    updates();
    ticker("e");
    frame();
    EXPECT_EQ(updates(), (Strings{"e", "b", "d"}));

    // Hiding and showing a tree takes its components out and back.
    Ticker& child = ticker("child", &d.transform());
    frame();
    updates();
    d.object().setActive(false);
    frame();
    EXPECT_EQ(updates(), (Strings{"e", "b"}));
    d.object().setActive(true);
    frame();
    EXPECT_EQ(updates(), (Strings{"e", "b", "d", "child"}));
    child.setEnabled(false);
    frame();
    EXPECT_EQ(updates(), (Strings{"e", "b", "d"}));
}

TEST_F(WorldCaches, APausedComponentSkipsUpdatesUntilResumedAndThenRunsInItsPlace) {
    ticker("first");
    Napper& napper = world.createObject("napper").addComponent<Napper>();
    ticker("last");
    Ticker& waker = ticker("waker");
    frame();
    frame();
    EXPECT_EQ(updates(), (Strings{"first", "last", "waker", "first", "last", "waker"}));
    // Woken by a hook that runs after its slot, it is back from the next frame, between first and last.
    waker.onUpdate = [&] { napper.wake(2); };
    frame();
    waker.onUpdate = {};
    frame();
    frame();
    frame();
    EXPECT_EQ(updates(), (Strings{"first", "last", "waker", "first", "napper", "last", "waker", "first", "napper",
                                  "last", "waker", "first", "last", "waker"}));
    // Woken from outside the loop, it runs in the next frame.
    napper.wake(1);
    frame();
    EXPECT_EQ(updates(), (Strings{"first", "napper", "last", "waker"}));
}

TEST_F(WorldCaches, KeptTypeListsSeeWhatFindObjectsOfTypeSees) {
    auto listed = [&] {
        std::vector<Ticker*> out;
        world.forEachOfType<Ticker>([&](Ticker* t) { out.push_back(t); });
        return out;
    };
    ticker("a");
    Ticker& b = ticker("b");
    EXPECT_EQ(listed(), world.findObjectsOfType<Ticker>());
    Object& tmpl = world.createTemplate("template");
    tmpl.addComponent<Ticker>();
    Ticker& hidden = ticker("hidden");
    hidden.object().setActive(false);
    world.destroy(b);
    ticker("c");
    world.instantiate(tmpl);
    EXPECT_EQ(listed(), world.findObjectsOfType<Ticker>());
    EXPECT_EQ(listed().size(), 3u);
    std::vector<Ticker*> all;
    world.forEachOfType<Ticker>([&](Ticker* t) { all.push_back(t); }, true);
    EXPECT_EQ(all, world.findObjectsOfType<Ticker>(true));
}

TEST_F(WorldCaches, DestroyingTreesEndsTheirPendingCallsAndRoutinesAndNoOneElses) {
    int doomed = 0, kept = 0;
    std::vector<Object*> roots;
    for (int i = 0; i < 3; ++i) {
        Object& root = world.createObject("root");
        root.addComponent<Waiter>().fired = &doomed;
        world.createObject("child", &root.transform()).addComponent<Waiter>().fired = &doomed;
        roots.push_back(&root);
    }
    Object& survivor = world.createObject("survivor");
    survivor.addComponent<Waiter>().fired = &kept;
    survivor.dontDestroyOnLoad();
    frame();
    EXPECT_EQ(engine.scheduler().routineCount(), 7u);

    world.destroy(*roots[0]);
    EXPECT_EQ(engine.scheduler().routineCount(), 5u);
    world.destroySceneObjects();
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);
    EXPECT_EQ(world.roots(), (std::vector<Object*>{&survivor}));
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(doomed, 0);
    EXPECT_GT(kept, 3); // its delayed call and several ticks
}
