// Colliders and bodies of scene objects in the physics system: trigger and collision calls on
// components, what handlers may do to them, ray casts through cameras, bounds and sweeping of bodies.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Two kinds of absence are told apart: a destroyed object gives "(gone)", while one that lives on
// without its collider is named with that remark. The tables below rely on these texts.
std::string nameOf(const TriggerContact& t) {
    std::string n = t.object ? t.object->name() : "(gone)";
    return t.object && !t.collider ? n + " without collider" : n;
}

// Writes "label enter other" and the like into a shared journal.
class Journal : public Component {
    HX_COMPONENT(Journal)
public:
    // The journal is borrowed, not owned. Several listeners write to the same one, so the order of
    // its lines is the order of the calls.
    Journal(std::vector<std::string>* out, std::string label) : out_(out), label_(std::move(label)) {}
    std::function<void(const TriggerContact&)> onEnter;
    // Written by enters alone, so after a leave it still holds the contact of the last enter.
    TriggerContact lastContact;
    Collision lastCollision;

    void onTriggerEnter(const TriggerContact& t) override {
        out_->push_back(label_ + " enter " + nameOf(t));
        lastContact = t;
        // Has to stay last: the handler may destroy the object this component sits on, so the line
        // and the contact are stored before it runs.
        if (onEnter) onEnter(t);
    }
    void onTriggerExit(const TriggerContact& t) override { out_->push_back(label_ + " exit " + nameOf(t)); }
    void onCollisionEnter(const Collision& c) override {
        out_->push_back(label_ + " hit " + c.object->name());
        lastCollision = c;
    }

private:
    std::vector<std::string>* out_;
    std::string label_;
};

// Hears leaves only.
class ExitJournal : public Component {
    HX_COMPONENT(ExitJournal)
public:
    ExitJournal(std::vector<std::string>* out, std::string label) : out_(out), label_(std::move(label)) {}
    void onTriggerExit(const TriggerContact& t) override { out_->push_back(label_ + " exit " + nameOf(t)); }

private:
    std::vector<std::string>* out_;
    std::string label_;
};

// One engine with helpers; table cases take one each, so proxy ids (and so the event order) start afresh.
struct Rig {
    // The references below are taken from this engine, so it has to be built before them.
    Engine engine;
    World& world = engine.world();
    PhysicsSystem& physics = engine.system<PhysicsSystem>();
    std::vector<std::string> journal;

    // A frame as long as the fixed time step, so one call is one physics step of 0.02 s. The
    // speeds expected below are distances divided by that, such as 0.25 / 0.02 = 12.5.
    void step() { engine.frame(engine.time().fixedDeltaTime); }
    // What was written since the last call.
    std::vector<std::string> seen() { return std::exchange(journal, {}); }

    Object& boxObject(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                      Transform* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        // A world position, also for an object under a parent.
        o.transform().setPosition(position);
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    // A body with one cube collider.
    Object& bodyObject(const std::string& name, Vec3 position, float side = 1, bool trigger = false) {
        Object& o = boxObject(name, position, {side, side, side}, trigger);
        o.addComponent<Rigidbody>();
        return o;
    }
    Journal& listen(Object& o, std::string label = "") {
        // A second call on the same object adds another listener, called after the first; the
        // label tells their lines apart.
        return o.addComponent<Journal>(&journal, label.empty() ? o.name() : std::move(label));
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST(PhysicsBinding, EachPairEntersAndLeavesOnceAndBothTheColliderAndItsBodyObjectHearIt) {
    Rig r;
    Object& gate = r.boxObject("gate", {0, 0, 0}, {2, 2, 0.5f}, /*trigger=*/true);
    r.listen(gate);
    // A template copy: the collider on a child, its body on the root.
    Object& piece = r.world.createTemplate("piece");
    // The template itself takes no part in the physics: its sensor is placed inside the gate, yet
    // the journal below holds the events of the copy alone.
    piece.addComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
    r.listen(piece);
    Object& sensorTemplate = r.boxObject("sensor", {}, {1, 1, 1}, false, &piece.transform());
    sensorTemplate.getComponent<BoxCollider>()->centre = {0, 0.25f, 0};
    r.listen(sensorTemplate);
    Object& copy = r.world.instantiate(piece, {0, 0, -3}, Quat::identity());
    Object& sensor = *copy.find("sensor");
    EXPECT_EQ(sensor.getComponent<BoxCollider>()->centre, Vec3(0, 0.25f, 0));
    EXPECT_EQ(copy.getComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeRotation);

    Strings all;
    for (int i = 1; i <= 24; ++i) {
        // Along z the sensor reaches 0.5 and the gate 0.25 from their centres, so they meet while
        // z is within 0.75 of 0. At i = 10 z is -0.5, well inside; at i = 24 it is 3, long past.
        copy.transform().setPosition({0, 0, -3 + 0.25f * float(i)});
        r.step();
        for (std::string& s : r.seen()) all.push_back(s);
        if (i == 10) { // inside the gate
            const TriggerContact& t = gate.getComponent<Journal>()->lastContact;
            EXPECT_EQ(t.collider, sensor.getComponent<BoxCollider>());
            // The contact names the object that holds the collider, here the child, and gives the
            // body on the root separately.
            EXPECT_EQ(t.object, &sensor);
            EXPECT_EQ(t.body, copy.getComponent<Rigidbody>());
            // The gate has no body, so the sensor's contact with it has none to name.
            EXPECT_EQ(sensor.getComponent<Journal>()->lastContact.body, nullptr);
        }
    }
    // Three listeners hear of the one pair: the gate, the sensor and the object of the sensor's
    // body. The gate hears it once, though two of them stand on the other side.
    EXPECT_EQ(all, (Strings{"gate enter sensor", "sensor enter gate", "piece enter gate", "gate exit sensor",
                            "sensor exit gate", "piece exit gate"}));
    EXPECT_TRUE(nearlyEqual(copy.getComponent<Rigidbody>()->velocity(), {0, 0, 12.5f}));
}

TEST(PhysicsBinding, EndingAContactByCodeReportsOneLeave) {
    struct Case {
        const char* what;
        std::function<void(Object&)> end, undo; // no undo: there is no way back
        // A hidden or disabled gate still hears the leave. So does one that lost its collider, and
        // the piece then sees it named without one. A destroyed gate hears nothing, and the piece
        // is told of something gone.
        Strings leaves;
    };
    const Case cases[] = {
        {"hide", [](Object& g) { g.setActive(false); }, [](Object& g) { g.setActive(true); },
         {"gate exit piece", "piece exit gate"}},
        {"disable", [](Object& g) { g.getComponent<BoxCollider>()->setEnabled(false); },
         [](Object& g) { g.getComponent<BoxCollider>()->setEnabled(true); }, {"gate exit piece", "piece exit gate"}},
        {"remove collider", [](Object& g) { g.removeComponent(*g.getComponent<BoxCollider>()); }, nullptr,
         {"gate exit piece", "piece exit gate without collider"}},
        {"destroy", [](Object& g) { g.world().destroy(g); }, nullptr, {"piece exit (gone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        Object& gate = r.boxObject("gate", {0, 0, 0}, {2, 2, 2}, true);
        r.listen(gate);
        r.listen(r.bodyObject("piece", {0, 0, 0}));
        r.step();
        EXPECT_EQ(r.seen(), (Strings{"gate enter piece", "piece enter gate"}));
        c.end(gate);
        r.step();
        // A leave reported a second time would show in this step.
        r.step();
        EXPECT_EQ(r.seen(), c.leaves);
        if (c.undo) {
            c.undo(gate);
            // Nothing has moved, so the enter has to come from switching the gate back on.
            r.step();
            EXPECT_EQ(r.seen(), (Strings{"gate enter piece", "piece enter gate"}));
        }
    }
}

TEST(PhysicsBinding, HandlersMayDestroyObjectsWhileEntersAreCalled) {
    Rig r;
    Object& zone = r.boxObject("zone", {0, 0, 0}, {4, 4, 4}, true);
    Journal& zoneJournal = r.listen(zone);
    Object& x = r.bodyObject("x", {-1, 0, 0});
    Object& y = r.bodyObject("y", {1, 0, 0});
    // The zone, told of x, destroys y, whose enter is still to come; x destroys itself, so its second
    // listener must not be called.
    zoneJournal.onEnter = [&](const TriggerContact& t) {
        if (t.object == &x) r.world.destroy(y);
    };
    r.listen(x).onEnter = [&](const TriggerContact&) { r.world.destroy(x); };
    r.listen(x, "x2");
    r.listen(y);
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"zone enter x", "x enter zone"}));
    // Only the enter that was heard gets its leave.
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"zone exit (gone)"}));
    r.step();
    // Both pairs are forgotten by now: no second leave for x turns up and no late one for y.
    EXPECT_EQ(r.seen(), Strings{});
}

TEST(PhysicsBinding, TheRestOfAnObjectsComponentsSeeWhatAHandlerBeforeThemChanged) {
    // The gate's first listener acts on the enter of the piece; its second one, later in the list, must
    // see the result, and the leave (the gate hidden a step later) must match what was heard.
    struct Case {
        const char* what;
        std::function<void(Rig&, Object& gate, Object& piece)> act;
        // A listener passed over in the enter is passed over in the leave too, and a removed one
        // gets none. One added during the enter does hear the leave.
        Strings enter, leave;
    };
    const Case cases[] = {
        {"nothing", [](Rig&, Object&, Object&) {}, {"gate enter piece", "gate2 enter piece", "piece enter gate"},
         {"gate exit piece", "gate2 exit piece", "piece exit gate"}},
        {"remove the other collider",
         [](Rig&, Object&, Object& p) { p.removeComponent(*p.getComponent<BoxCollider>()); },
         {"gate enter piece", "piece enter gate"}, {"gate exit piece without collider", "piece exit gate"}},
        {"remove the next listener",
         [](Rig&, Object& g, Object&) { g.removeComponent(*g.getComponents<Journal>()[1]); },
         {"gate enter piece", "piece enter gate"}, {"gate exit piece", "piece exit gate"}},
        {"add a listener", [](Rig& r, Object& g, Object&) { r.listen(g, "late"); },
         {"gate enter piece", "gate2 enter piece", "piece enter gate"},
         {"gate exit piece", "gate2 exit piece", "late exit piece", "piece exit gate"}},
        {"destroy the other object", [](Rig&, Object&, Object& p) { p.world().destroy(p); }, {"gate enter piece"},
         {"gate exit (gone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        Object& gate = r.boxObject("gate", {0, 0, 0}, {2, 2, 2}, true);
        Object& piece = r.bodyObject("piece", {0, 0, 0});
        bool acted = false;
        r.listen(gate).onEnter = [&](const TriggerContact&) {
            // std::exchange returns the old value, so the case acts on the first enter and later
            // ones are just written down.
            if (!std::exchange(acted, true)) c.act(r, gate, piece);
        };
        r.listen(gate, "gate2");
        r.listen(piece);
        r.step();
        EXPECT_EQ(r.seen(), c.enter);
        // Where the handler left the contact standing, this ends it. Where it took away the
        // collider or the whole piece, the pair is over already, and its leave comes in the same
        // step below.
        gate.setActive(false);
        r.step();
        EXPECT_EQ(r.seen(), c.leave);
    }
}

TEST(PhysicsBinding, AComponentThatHearsOnlyLeavesMissesTheLeaveOfAnEnterItMissed) {
    Rig r;
    Object& gate = r.boxObject("gate", {0, 0, 0}, {2, 2, 2}, true);
    // The gate's first listener hides it, so its second one misses the enter.
    r.listen(gate).onEnter = [&](const TriggerContact&) { gate.setActive(false); };
    // Without an enter handler the component cannot show by itself that it was passed over; the
    // gate being hidden before its turn is what decides that it gets no leave.
    gate.addComponent<ExitJournal>(&r.journal, "gate leaves");
    Object& piece = r.bodyObject("piece", {0, 0, 0});
    piece.addComponent<ExitJournal>(&r.journal, "piece leaves");
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"gate enter piece"}));
    r.step();
    // The piece's component hears the leave although it wrote nothing on the enter, because its
    // object was still active when its turn came.
    EXPECT_EQ(r.seen(), (Strings{"gate exit piece", "piece leaves exit gate"}));
}

TEST(PhysicsBinding, RaysFromACameraPickThroughAScreenPointWithALayerMask) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Rig r;
        // Asking for an unknown name makes the layer, and asking again gives the same number.
        // findLayer() just looks and answers -1 for a name it does not find.
        int pieces = r.physics.layerIndex("Pieces");
        EXPECT_EQ(r.physics.layerIndex("Pieces"), pieces);
        EXPECT_EQ(r.physics.findLayer("Default"), 0);
        EXPECT_EQ(r.physics.findLayer("Nothing"), -1);

        Object& eye = r.world.createObject("camera");
        eye.transform().setPosition({0, 10, -10});
        // From (0, 10, -10) along (0, -1, 1) the view is centred on the world's origin.
        eye.transform().setRotation(Quat::lookRotation({0, -1, 1}));
        Camera& camera = eye.addComponent<Camera>();
        camera.orthographic = orthographic;

        // A piece: body on the root, a trigger collider on a child, on the "Pieces" layer.
        Object& car = r.world.createObject("car");
        car.transform().setPosition({2, 0, 1});
        car.addComponent<Rigidbody>();
        Object& hull = r.boxObject("hull", {2, 0, 1}, {1, 1, 2}, true, &car.transform());
        // The collider's object carries the layer while the car stays on the default one. The
        // masked ray finds the hull all the same, so the collider's own layer is what counts.
        hull.setLayer(pieces);
        // The piece is projected to the screen first and the point turned back into a ray, so the
        // test serves both projections without fixed pixel values.
        Vec3 onScreen = camera.worldToScreenPoint({2, 0, 1});
        Vec2 screen{onScreen.x, onScreen.y};
        // Something on the default layer in front of it.
        Ray ray = camera.screenPointToRay(screen);
        // Half way between the ray's start and the piece, so a ray without a mask meets this
        // first.
        Object& cover = r.boxObject("cover", ray.at(distance(ray.origin, {2, 0, 1}) * 0.5f), {1, 1, 1});

        // No step has run in this test: a ray cast finds colliders that were made just before it.
        auto masked = r.physics.raycastFromCamera(camera, screen, 1e7f, r.physics.layerMask({"Pieces"}));
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->object, &hull);
        EXPECT_EQ(masked->collider, hull.getComponent<BoxCollider>());
        EXPECT_EQ(masked->body, car.getComponent<Rigidbody>());
        EXPECT_EQ(masked->bodyObject(), &car);

        auto any = r.physics.raycastFromCamera(camera, screen);
        ASSERT_TRUE(any);
        // The cover has no body, so bodyObject() falls back to the collider's own object.
        EXPECT_EQ(any->bodyObject(), &cover);
        EXPECT_LT(any->distance, masked->distance);
        // The last argument leaves triggers out, and the hull, a trigger, is the one collider on
        // its layer.
        EXPECT_FALSE(r.physics.raycastFromCamera(camera, screen, 1e7f, r.physics.layerMask({"Pieces"}), false));
        EXPECT_FALSE(r.physics.raycastFromCamera(camera, {0, 0}));

        r.world.destroy(cover);
        EXPECT_EQ(r.physics.raycast(ray)->object, &hull); // destroyed colliders are gone at once
    }
}

TEST(PhysicsBinding, BoundsFollowTheTransformAndGiveTheClosestPoint) {
    Rig r;
    // A box on a child of a scaled, turned parent: local z of the parent is world x.
    Object& parent = r.world.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 1, -1}); // a mirrored axis counts by its size
    Object& child = r.boxObject("child", {}, {1, 2, 4}, false, &parent.transform());
    // The parent's scale of -1 makes the local z of -1 into +1, which the turn lays along world x,
    // so the centre is at x 11.
    child.transform().setLocalPosition({0, 0, -1});
    BoxCollider& box = *child.getComponent<BoxCollider>();
    physics::Aabb b = box.bounds();
    // The size of 4 along local z reaches 2 to either side on world x, from 9 to 13. The size of 1
    // along local x is doubled by the scale and reaches 1 to either side on world z.
    EXPECT_TRUE(nearlyEqual(b.min, {9, -1, -1}));
    EXPECT_TRUE(nearlyEqual(b.max, {13, 1, 1}));
    // Clamped axis by axis: x goes from 0 up to 9, y from 5 down to 1, and z stays.
    EXPECT_TRUE(nearlyEqual(box.closestPointOnBounds({0, 5, 0}), {9, 1, 0}));
    EXPECT_TRUE(nearlyEqual(box.closestPointOnBounds({12, 0, 0.5f}), {12, 0, 0.5f})); // inside: itself

    Object& ball = r.world.createObject("ball");
    ball.transform().setPosition({0, 1, 0});
    ball.transform().setLocalScale({1, 3, 2});
    SphereCollider& sphere = ball.addComponent<SphereCollider>();
    sphere.centre = {0, 0, 1};
    b = sphere.bounds();
    // The centre is scaled per axis, so z 1 * 2 = 2 puts it at (0, 1, 2). The radius of 0.5 grows
    // by the largest scale, 0.5 * 3 = 1.5, as the shape stays a sphere; z then runs from 0.5 to
    // 3.5.
    EXPECT_TRUE(nearlyEqual(b.min, {-1.5f, -0.5f, 0.5f}));
    EXPECT_TRUE(nearlyEqual(b.max, {1.5f, 2.5f, 3.5f}));
}

TEST(PhysicsBinding, AFastBodyMovedByCodeDoesNotPassAThinWall) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger wall" : "solid wall");
        Rig r;
        Object& wall = r.boxObject("wall", {0, 0, 0}, {4, 4, 0.1f}, trigger);
        r.listen(wall);
        Object& bullet = r.bodyObject("bullet", {0, 0, -5}, 0.2f);
        r.listen(bullet);
        // Gives the bullet its starting place, from which the move below is swept and its speed
        // measured.
        r.step();
        // Ten units in one step of 0.02 s.
        bullet.getComponent<Rigidbody>()->movePosition({0, 0, 5});
        // At both ends of this step the two are far apart, so a look at the final place alone
        // would miss the wall; the path between has to be tested.
        r.step();
        // 10 / 0.02 = 500. The value is the same for the solid wall, which reports the hit without
        // slowing the body.
        EXPECT_TRUE(nearlyEqual(bullet.getComponent<Rigidbody>()->velocity(), {0, 0, 500}, 1e-2f));
        if (trigger) {
            EXPECT_EQ(r.seen(), (Strings{"wall enter bullet", "bullet enter wall"}));
            // The checks below read a Collision, which a trigger contact does not deliver.
            continue;
        }
        EXPECT_EQ(r.seen(), (Strings{"wall hit bullet", "bullet hit wall"}));
        const Collision& hit = bullet.getComponent<Journal>()->lastCollision;
        EXPECT_EQ(hit.object, &wall);
        // Told from the receiver's side: the bullet gets its own speed against the wall and a
        // normal along its flight. For the wall, further down, both are reversed.
        EXPECT_TRUE(nearlyEqual(hit.relativeVelocity, {0, 0, 500}, 1e-2f));
        EXPECT_TRUE(nearlyEqual(hit.normal, {0, 0, 1}));
        EXPECT_NEAR(hit.point.z, 0, 0.2f);
        const Collision& felt = wall.getComponent<Journal>()->lastCollision;
        EXPECT_EQ(felt.body, bullet.getComponent<Rigidbody>());
        EXPECT_TRUE(nearlyEqual(felt.relativeVelocity, {0, 0, -500}, 1e-2f));
        EXPECT_TRUE(nearlyEqual(felt.normal, {0, 0, -1}));
    }
}

TEST(PhysicsBinding, FrozenAxesStayWhereTheyAre) {
    Rig r;
    Object& o = r.world.createObject("body");
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({10, 20, 30});
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ;
    body.movePosition({5, 6, 7});
    // No step has run, so movePosition() reaches the transform at once. Y is frozen: the 6 is
    // dropped and 2 stays.
    EXPECT_TRUE(nearlyEqual(o.transform().position(), {5, 2, 7}));
    body.moveRotation(Quat::euler(40, 50, 60));
    // With x and z frozen, the yaw of 50 is the one angle taken over.
    EXPECT_TRUE(nearlyEqual(o.transform().eulerAngles(), {10, 50, 30}, 1e-3f));
    body.constraints = RigidbodyConstraints::FreezeAll;
    body.movePosition({0, 0, 0});
    body.moveRotation(Quat::identity());
    EXPECT_TRUE(nearlyEqual(o.transform().position(), {5, 2, 7}));
    EXPECT_TRUE(nearlyEqual(o.transform().eulerAngles(), {10, 50, 30}, 1e-3f));
}

TEST(PhysicsBinding, LayersOfObjectsDecideWhoMeetsAndBadPlacementsAreNamedOnce) {
    Rig r;
    Object& gate = r.boxObject("gate", {0, 0, 0}, {2, 2, 2}, true);
    r.listen(gate);
    Object& piece = r.bodyObject("piece", {0, 0, 0});
    int ghosts = r.physics.layerIndex("Ghosts");
    // Gate and piece overlap from the start, so the empty journal after the step is the work of
    // this pair of layers being switched off.
    r.physics.layerMatrix().set(ghosts, 0, false);
    gate.setLayer(ghosts);
    r.step();
    EXPECT_EQ(r.seen(), Strings{});
    gate.setLayer(0); // a layer changed at run time counts from the next step
    r.step();
    EXPECT_EQ(r.seen(), Strings{"gate enter piece"});

    log::Capture logs;
    BoxCollider& box = *piece.getComponent<BoxCollider>();
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        const char* message;
    };
    const Case cases[] = {
        {"layer", [&] { piece.setLayer(40); }, [&] { piece.setLayer(0); }, "is on layer 40, outside 0 to 31"},
        {"size", [&] { box.size = {1, -1, 1}; }, [&] { box.size = {1, 1, 1}; }, "has a size below zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below covers one collider's message and not the one
        // before.
        logs.clear();
        c.spoil();
        r.step();
        // The bad value lasts for two steps, yet the message and the leave come once.
        r.step();
        // A collider that cannot be placed counts as out of the world: its contact ends, and
        // mending it brings a new enter though nothing moved.
        EXPECT_EQ(r.seen(), Strings{"gate exit piece"});
        EXPECT_EQ(logs.count("the BoxCollider of \"piece\""), 1u);
        EXPECT_TRUE(logs.contains(c.message));
        c.mend();
        r.step();
        EXPECT_EQ(r.seen(), Strings{"gate enter piece"});
    }
}

// The system keeps a collider's world shape and body while neither can have changed: every change that
// does count must still show in the next step.
TEST(PhysicsBinding, ChangesToAColliderAtRestShowInTheNextStep) {
    Rig r;
    Object& gate = r.boxObject("gate", {0, 0, 0}, {1, 1, 1}, true);
    r.listen(gate);
    Object& body = r.bodyObject("body", {3, 0, 0});
    r.listen(body);
    r.step();
    // In the second step nothing differs from the first, so the collider is at rest when the
    // changes begin.
    r.step();
    EXPECT_EQ(r.seen(), Strings{});
    // Its size, in place.
    gate.getComponent<BoxCollider>()->size = {8, 1, 1};
    // The gate now reaches 4 along x instead of 0.5, past the body's near side at 2.5.
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"gate enter body", "body enter gate"}));
    // Moved away by its centre: swept from where it touched, it leaves in the step after.
    gate.getComponent<BoxCollider>()->centre = {-5, 0, 0};
    // With its centre at -5 and a size of 8 the gate spans x from -9 to -1, clear of the body at
    // 2.5 to 3.5.
    r.step();
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"gate exit body", "body exit gate"}));
    // A parent's move carries it.
    gate.getComponent<BoxCollider>()->centre = {};
    r.step();
    // Reading empties the journal, which drops the enter from the gate's return.
    r.seen();
    Object& holder = r.world.createObject("holder");
    gate.transform().setParent(&holder.transform());
    r.step();
    // The holder is at the origin, so the gate stays where it was in the world, and a new parent
    // alone brings no event.
    EXPECT_EQ(r.seen(), Strings{});
    holder.transform().setPosition({0, 10, 0});
    r.step();
    // Two steps again: the first sweeps the gate up from where it touched the body, the second
    // finds them apart.
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"gate exit body", "body exit gate"}));
    // A body put on its parent: the collider moves with it now, and the events name it.
    holder.transform().setPosition({});
    r.step();
    r.seen();
    Rigidbody& carrier = holder.addComponent<Rigidbody>();
    r.step();
    // lastContact is written by enters alone, and the gate had no body before. Finding the carrier
    // here shows that the pair was entered anew once the body was added.
    EXPECT_EQ(body.getComponent<Journal>()->lastContact.body, &carrier);
}

TEST(PhysicsBinding, APairThatTouchedOnlyMidStepLeavesInTheNextStepThoughNothingMoves) {
    Rig r;
    Object& wall = r.boxObject("wall", {0, 0, 0}, {4, 4, 0.1f}, true);
    r.listen(wall);
    Object& bullet = r.bodyObject("bullet", {0, 0, -5}, 0.2f);
    r.step();
    bullet.getComponent<Rigidbody>()->movePosition({0, 0, 5});
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"wall enter bullet"}));
    // Nothing has changed since the last step and the two no longer touch. The pair still has to
    // be looked at, or its leave would wait until something moved.
    r.step();
    EXPECT_EQ(r.seen(), (Strings{"wall exit bullet"}));
    r.step();
    EXPECT_EQ(r.seen(), Strings{});
}

TEST(PhysicsBinding, BodiesAndCollidersAtRestPickUpTheirNextChange) {
    Rig r;
    Object& a = r.bodyObject("a", {0, 0, 0});
    Object& b = r.bodyObject("b", {10, 0, 0});
    auto velocity = [](Object& o) { return o.getComponent<Rigidbody>()->velocity(); };
    r.step();
    r.step();
    a.transform().setPosition({1, 0, 0});
    r.step();
    // 1 / 0.02 = 50, measured from the transform though no move call was made.
    EXPECT_TRUE(nearlyEqual(velocity(a), {50, 0, 0}, 1e-3f));
    EXPECT_TRUE(nearlyEqual(velocity(b), {}));
    for (int i = 0; i < 3; ++i) {
        r.step();
        // The speed belongs to the step of the move: the first step without one has to bring it
        // back to zero, even though the body is at rest again.
        EXPECT_TRUE(nearlyEqual(velocity(a), {})) << i;
    }
    b.transform().setPosition({10, 0, 2});
    r.step();
    EXPECT_TRUE(nearlyEqual(velocity(b), {0, 0, 100}, 1e-3f));
    // A body gone while all stand still, and a new one that moves.
    r.world.destroy(a);
    r.step();
    Object& c = r.bodyObject("c", {0, 5, 0});
    // Gives the new body a place to be measured from, so the move of 1 below reads as 50.
    r.step();
    c.transform().setPosition({0, 6, 0});
    r.step();
    EXPECT_TRUE(nearlyEqual(velocity(c), {0, 50, 0}, 1e-3f));
    // The 100 from its own move is gone, though the bodies around it were destroyed and added
    // since.
    EXPECT_TRUE(nearlyEqual(velocity(b), {}));
    // A hidden collider moved while hidden, shown again with nothing moving since: it is met where it is now.
    Object& gate = r.boxObject("gate", {0, -20, 0}, {1, 1, 1}, true);
    r.listen(gate);
    r.step();
    gate.setActive(false);
    // Lets the system take in that the gate is hidden before it is moved.
    r.step();
    gate.transform().setPosition({0, 6, 0});
    r.step();
    r.step();
    // The gate now covers the body at (0, 6, 0), but while hidden it meets nothing.
    EXPECT_EQ(r.seen(), Strings{});
    gate.setActive(true);
    r.step();
    // Switching the gate on is the one change since the last step. It has to be met at the place
    // set while it was hidden, not at the old one at y -20.
    EXPECT_EQ(r.seen(), Strings{"gate enter c"});
}
