// Lifecycle order, liveness of handles, copies with remapped references, hierarchy and lookups.
#include "platform/core/camera.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because the components have no link to the fixture. It is set while a Lifecycle test runs
// and null otherwise.
std::vector<std::string>* g_journal = nullptr;

// Without a journal the call does nothing, so components can still be torn down after the fixture
// has let go of it.
void note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Writes one journal line per lifecycle call as label and event, so tests can check order and
// counts by comparing strings.
class Recorder : public Component {
    HX_COMPONENT(Recorder)
public:
    std::string label = "r";
    // Whether awake saw its sibling: every component of a new tree must exist first.
    bool sawSiblingInAwake = false;
    Ref<Recorder> sibling;
    ObjectRef target;
    std::vector<ObjectRef> targets;
    // Names the fields that make up the component's state, including a component reference, an
    // object reference and a list of them. The awake flag is left out, as awake() sets it anew.
    void visit(FieldVisitor& v) override {
        v.field("label", label);
        v.field("sibling", sibling);
        v.field("target", target);
        v.field("targets", targets);
    }
    void awake() override {
        // The label is read at the moment of the call. Outside a batch awake() runs within
        // addComponent(), before a test can set the label, so that line reads "r.awake".
        note(label + ".awake");
        // An object without children passes at once, as there is nothing below it to miss.
        sawSiblingInAwake = object().getComponents<Recorder>().size() > 1 ||
                            object().transform().childCount() == 0 ||
                            object().getComponentInChildren<Recorder>(true) != nullptr;
    }
    void onEnable() override { note(label + ".enable"); }
    void onDisable() override { note(label + ".disable"); }
    void start() override { note(label + ".start"); }
    void update() override { note(label + ".update"); }
    void fixedUpdate() override { note(label + ".fixed"); }
    void onDestroy() override { note(label + ".destroy"); }
};

// A single-instance component: the first live one keeps the slot.
class Solo : public Component {
    HX_COMPONENT(Solo)
public:
    // Static, so it outlives each test's engine. It is a handle that reads as empty once its
    // component is destroyed, which is what frees the slot.
    static Ref<Solo> instance;
    void awake() override {
        if (!instance) instance = this;
    }
};
Ref<Solo> Solo::instance;

// A Recorder by inheritance, so lookups of Recorder find it too.
class LoudRecorder : public Recorder {
    HX_COMPONENT(LoudRecorder)
};

// Two empty systems that differ in type alone, enough to test lookup by type.
struct Counter : System {};
struct Clock : System {};

struct Lifecycle : ::testing::Test {
    // Declared before the engine and so destroyed after it.
    std::vector<std::string> journal;
    Engine engine;
    World& world = engine.world();
    Lifecycle() { g_journal = &journal; }
    // Runs before the engine member is destroyed, so calls made during its teardown are not
    // recorded.
    ~Lifecycle() override { g_journal = nullptr; }
    void frame() { engine.frame(1.0f / 60.0f); }
    // Gives the first occurrence. A missing entry gives size_t(-1), the largest value, so it
    // compares as later than any real entry.
    size_t indexOf(const std::string& s) const {
        for (size_t i = 0; i < journal.size(); ++i)
            if (journal[i] == s) return i;
        return size_t(-1);
    }
    size_t count(const std::string& s) const { return size_t(std::count(journal.begin(), journal.end(), s)); }
};

} // namespace

TEST_F(Lifecycle, BatchWakesEveryComponentBeforeAnyIsEnabledAndStartsBeforeFirstUpdate) {
    world.beginBatch();
    Object& a = world.createObject("a");
    a.addComponent<Recorder>().label = "a";
    Object& b = world.createObject("b", &a.transform());
    b.addComponent<Recorder>().label = "b";
    EXPECT_TRUE(journal.empty()) << "nothing wakes inside a batch";
    world.endBatch();
    // Two components with an awake and an enable each make four entries.
    ASSERT_GE(journal.size(), 4u);
    // Although a was created first, b wakes before a is enabled: the batch finishes all the waking
    // before it starts enabling.
    EXPECT_LT(indexOf("b.awake"), indexOf("a.enable"));
    EXPECT_EQ(indexOf("a.start"), size_t(-1)) << "start waits for the first frame";
    frame();
    EXPECT_LT(indexOf("a.start"), indexOf("a.update"));
    EXPECT_LT(indexOf("b.start"), indexOf("b.update"));
    EXPECT_LT(indexOf("a.start"), indexOf("a.fixed")) << "start also precedes the first physics step";
}

TEST_F(Lifecycle, HiddenOrDisabledComponentsGetNoCallsAndShowingEnablesThem) {
    Object& a = world.createObject("a");
    Recorder& r = a.addComponent<Recorder>();
    r.label = "a";
    Object& child = world.createObject("child", &a.transform());
    Recorder& rc = child.addComponent<Recorder>();
    rc.label = "c";
    // Lets start() run before the journal is cleared, so a start recorded later would be a second
    // one.
    frame();
    journal.clear();
    // Hiding a parent leaves the child's own flag set. The child is inactive through its parent,
    // yet still gets its disable call.
    a.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(count("a.disable"), 1u);
    EXPECT_EQ(count("c.disable"), 1u);
    frame();
    EXPECT_EQ(count("a.update") + count("c.update") + count("a.fixed"), 0u);
    a.setActive(true);
    EXPECT_EQ(count("c.enable"), 1u);
    // Disabling one component leaves its object active, so the child's component goes on updating.
    r.setEnabled(false);
    journal.clear();
    frame();
    EXPECT_EQ(count("a.update"), 0u);
    EXPECT_EQ(count("c.update"), 1u);
    EXPECT_EQ(count("c.start"), 0u) << "start runs once";
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenFirstShown) {
    Object& a = world.createObject("a");
    // Hidden before the component is added, so waking is put off and the label is already set when
    // awake() runs.
    a.setActive(false);
    a.addComponent<Recorder>().label = "a";
    frame();
    EXPECT_TRUE(journal.empty());
    a.setActive(true);
    frame();
    EXPECT_EQ(journal.front(), "a.awake");
    EXPECT_EQ(count("a.start"), 1u);
}

TEST_F(Lifecycle, DestroyedObjectsReadAsAbsentEverywhereAndChildrenGoToo) {
    Object& a = world.createObject("a");
    a.setTag("Player");
    Recorder& r = a.addComponent<Recorder>();
    Object& child = world.createObject("child", &a.transform());
    Ref<Recorder> held = &r;
    ObjectRef childRef = &child;
    frame();
    // Handles and lookups treat the object and its children as gone as soon as this returns,
    // without waiting for a frame.
    world.destroy(a);
    EXPECT_FALSE(held);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
    // The destroy call has already happened here, before the next frame runs.
    EXPECT_EQ(count("r.destroy"), 1u);
    frame(); // memory freed at the end of the frame; nothing runs on it
    // The one update comes from the frame before the destroy.
    EXPECT_EQ(count("r.update"), 1u);
}

// Lookups are remembered per type: asked again, they still follow components added and destroyed.
TEST_F(Lifecycle, LookupsAskedAgainFollowComponentsAndSystemsAsTheyChange) {
    Object& o = world.createObject("o");
    // Asked before any exists, so a remembered "none" has to be dropped when a component is added.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    Solo& solo = o.addComponent<Solo>();
    LoudRecorder& loud = o.addComponent<LoudRecorder>();
    Recorder& plain = o.addComponent<Recorder>();
    EXPECT_EQ(o.getComponent<Recorder>(), &loud) << "the first in order, derived types included";
    // More types asked than are remembered at once: the earlier ones are found again.
    EXPECT_EQ(o.getComponent<Component>(), &solo);
    EXPECT_EQ(o.getComponent<Solo>(), &solo);
    EXPECT_EQ(o.getComponent<LoudRecorder>(), &loud);
    EXPECT_EQ(o.getComponent<Camera>(), nullptr);
    EXPECT_EQ(o.getComponent<Recorder>(), &loud);
    // Lookups skip the removed component at once, although it leaves the object's list later.
    o.removeComponent(loud);
    EXPECT_EQ(o.getComponent<Recorder>(), &plain);
    EXPECT_EQ(o.getComponent<LoudRecorder>(), nullptr);
    frame(); // the destroyed one leaves the list
    EXPECT_EQ(o.getComponent<Recorder>(), &plain);
    world.destroy(o);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr) << "a destroyed object's components are gone";

    // Looking for a system never creates it, while system() makes it on first use and returns the
    // same one afterwards.
    EXPECT_EQ(engine.findSystem<Counter>(), nullptr);
    Counter& counter = engine.system<Counter>();
    EXPECT_EQ(engine.findSystem<Counter>(), &counter);
    EXPECT_EQ(engine.findSystem<Clock>(), nullptr);
    Clock& clock = engine.system<Clock>();
    EXPECT_EQ(engine.findSystem<Clock>(), &clock);
    EXPECT_EQ(&engine.system<Counter>(), &counter);
}

TEST_F(Lifecycle, SingleInstanceSlotFreesWhenItsObjectDies) {
    Object& first = world.createObject("first");
    first.addComponent<Solo>();
    Object& second = world.createObject("second");
    second.addComponent<Solo>();
    ASSERT_TRUE(Solo::instance);
    EXPECT_EQ(&Solo::instance->object(), &first) << "a later one does not replace a live one";
    // The second Solo does not move up: its awake() has already run, so the slot stays empty until
    // another one wakes.
    world.destroy(first);
    EXPECT_FALSE(Solo::instance);
    Object& third = world.createObject("third");
    third.addComponent<Solo>();
    EXPECT_EQ(&Solo::instance->object(), &third);
    (void)second;
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterItsDelay) {
    Object& a = world.createObject("a");
    ObjectRef ref = &a;
    world.destroy(a, 1.0f);
    // 50 frames are about 0.83 s, short of the delay; 15 more make about 1.08 s, past it.
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_TRUE(ref);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, CopiesRemapReferencesInsideTheTreeAndKeepOutsideOnes) {
    Object& outside = world.createObject("outside");
    Object& tpl = world.createTemplate("plane");
    Recorder& root = tpl.addComponent<Recorder>();
    root.label = "tpl";
    Object& body = world.createObject("body", &tpl.transform());
    Recorder& inner = body.addComponent<Recorder>();
    inner.label = "inner";
    root.sibling = &inner;
    root.target = &body;
    // One reference points inside the tree and one outside it, so a single list shows both rules
    // at work.
    root.targets = {ObjectRef(&body), ObjectRef(&outside)};
    inner.target = &outside;
    frame();
    EXPECT_TRUE(journal.empty()) << "templates never run";
    EXPECT_EQ(world.find("plane"), nullptr) << "templates are not part of the scene";

    // The yaw of 90 degrees turns the copy's forward direction to the right, which is checked
    // below.
    Object& copy = world.instantiate(tpl, Vec3{1, 2, 3}, Quat::euler(0, 90, 0));
    Recorder* c = copy.getComponent<Recorder>();
    ASSERT_NE(c, nullptr);
    Object* copyBody = copy.find("body");
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(c->label, "tpl") << "component state is copied";
    EXPECT_EQ(c->sibling.get(), copyBody->getComponent<Recorder>());
    EXPECT_EQ(c->target.get(), copyBody);
    EXPECT_EQ(c->targets[0].get(), copyBody);
    EXPECT_EQ(c->targets[1].get(), &outside);
    EXPECT_EQ(copyBody->getComponent<Recorder>()->target.get(), &outside);
    EXPECT_TRUE(nearlyEqual(copy.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(nearlyEqual(copy.transform().forward(), Vec3::right()));
    // The copy carries the template's label, so this one line comes from the copy; the template
    // itself never woke.
    EXPECT_EQ(count("tpl.awake"), 1u);
    EXPECT_TRUE(c->sawSiblingInAwake);

    // A live object is copied the same way (a crashed plane replaced by a copy of itself).
    Object& again = world.instantiate(copy);
    // The new copy refers to its own body, not to the body of the object it was copied from.
    EXPECT_EQ(again.getComponent<Recorder>()->target.get(), again.find("body"));
    EXPECT_NE(again.getComponent<Recorder>()->target.get(), copyBody);
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPlacementAndOrder) {
    Object& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = world.createObject("c");
    child.transform().setPosition({10, 0, 5});
    // Keeps the child's place in the world and works out a new local one. The offset of 5 along
    // world z lies along the turned parent's negative x, and its scale of 2 halves that to -2.5.
    child.transform().setParent(&parent.transform());
    EXPECT_TRUE(nearlyEqual(child.transform().position(), {10, 0, 5}));
    EXPECT_TRUE(nearlyEqual(child.transform().localPosition(), {-2.5f, 0, 0}));
    // A new child goes to the end of the list, at index 1; moving it to index 0 puts it before the
    // first child.
    Object& second = world.createObject("d", &parent.transform());
    EXPECT_EQ(parent.transform().child(1), &second.transform());
    second.transform().setSiblingIndex(0);
    EXPECT_EQ(parent.transform().child(0), &second.transform());
    EXPECT_EQ(parent.find("c"), &child);
    // The path starts at a root object and separates names with slashes, and path() gives back the
    // same form.
    EXPECT_EQ(world.find("p/c"), &child);
    EXPECT_EQ(child.path(), "p/c");
    // No cycles.
    parent.transform().setParent(&child.transform());
    // The parent is still a root: asking it to go under its own child has no effect.
    EXPECT_EQ(parent.transform().parent(), nullptr);
}
