// The hammer: the free hammer and the disarmed start, the panel, the tap that smashes only a piece,
// what the swing's events do, and the smaller parts on pieces and on the hammer.
#include "content/swipe_models.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "swipe/car.h"
#include "swipe/collision_listener.h"
#include "swipe/level.h"
#include "swipe/movable.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/powerups/click_destroy.h"
#include "swipe/powerups/destroy_this.h"
#include "swipe/powerups/hammer_contacts.h"
#include "swipe/powerups/hammer_controller.h"
#include "swipe/powerups/powers.h"
#include "swipe/swipe_fixture.h"

using namespace Game;
using engine::Object;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

// Builds a small lot under a camera that looks straight down, with the level, the panel manager,
// the hammer counter and the tap handler wired together. A tap given as a world point becomes a
// screen touch, the tap handler spends a stored hammer and spawns the swing, and the swing's
// animation events explode the piece before it is removed. The parts meet in the store: a smash
// needs HammerCount above 0 and HammerPower at 1, and it changes both.
struct Hammer : swipe_test::SwipeFixture {
    Object& levelRoot = world.createObject("Level");
    Level& level = levelRoot.addComponent<Level>();
    Object& panel = world.createObject("UseHammerPower");
    Object& managers = world.createObject("Managers");
    ManagerUI& ui = managers.addComponent<ManagerUI>();
    hammerController& controller = managers.addComponent<hammerController>();
    engine::ui::Text& count = world.createObject("Count").addComponent<engine::ui::Text>();
    engine::ui::Text& message = world.createObject("Message").addComponent<engine::ui::Text>();
    Object& use = world.createObject("Use");
    Object& watch = world.createObject("Watch");
    ClickDestroy& smash = managers.addComponent<ClickDestroy>();
    engine::Camera* camera = nullptr;

    Hammer() {
        Object& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<engine::Camera>();
        eye.transform().setPosition({0, 30, 0});
        // Looking straight down needs +Z as the up vector; the usual +Y would be parallel to the
        // view and leave the roll undefined.
        eye.transform().setRotation(engine::Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
        ui.useHammerPower = &panel;
        panel.setActive(false);
        controller.hammerText = &count;
        controller.panelText = &message;
        controller.usePowerButton = &use;
        controller.watchVidButton = &watch;

        // The hammer swings for 0.7 s with its events at 0.4 and 0.45 s, and lives a second.
        Object& hammer = world.createTemplate("HammerSmash");
        engine::AnimatorController swing;
        swing.state("Swing", engine::AnimationClip("Swing", 0.7f)
                                 .event(0.4f, DestroyThis::kExplodeEvent)
                                 .event(0.45f, DestroyThis::kParticleEvent)
                                 .build());
        hammer.addComponent<engine::Animator>().controller = swing.build();
        // The lifetime of 1 s has to outlast the last event at 0.45 s, or the hammer would vanish
        // before its swing has done its work.
        hammer.addComponent<DestroyThis>().delayTime = 1;
        Object& burst = world.createTemplate("SmashBurst");
        burst.addComponent<DestroyThis>().delayTime = 1.5f;
        smash.hammerSpw = &hammer;
        smash.destroyParticles = &burst;
        smash.exploder = &managers.addComponent<engine::MeshExplosion>();
    }

    // Builds a complete piece inside the level: tag, body, collider, and a Car linked to its
    // Movable and CollisionListener. Tests call it before their first frame, so the links and the
    // level's list are ready when the components start.
    Car& piece(const std::string& name, Vec3 at) {
        Object& o = world.createObject(name, &levelRoot.transform());
        o.setTag("Player");
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>();
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = {1.6f, 1, 3.7f};
        // Raised by half the height of 1, so that the box stands on the ground instead of being
        // half sunk in it.
        box.centre = {0, 0.5f, 0};
        // The piece's own box is a trigger, so a tap has to be able to hit triggers, and being a
        // trigger cannot be what rules a target out.
        box.isTrigger = true;
        auto& car = o.addComponent<Car>();
        car._movable = &o.addComponent<Movable>();
        car._collisionListener = &o.addComponent<CollisionListener>();
        // The mesh sits on a child, so the explosion has to reach below the piece's own object.
        Object& body = world.createObject("Body", &o.transform());
        content::swipe_models::draw(body, content::swipe_models::block());
        // The level is won when no listed piece is left, so a piece missing from this list would
        // make it end too early.
        level._cars.push_back(&car);
        return car;
    }
    // Makes something a tap can hit that has neither the tag nor the components of a piece, so it
    // takes the piece check to reject it.
    Object& box(const std::string& name, Vec3 at, bool trigger) {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.size = {2, 1, 2};
        c.centre = {0, 0.5f, 0};
        c.isTrigger = trigger;
        return o;
    }
    // Lets tests name a spot in the world and still go through the real screen path; the depth is
    // dropped because a touch has none.
    Vec2 screenOf(Vec3 point) const {
        const Vec3 s = camera->worldToScreenPoint(point);
        return {s.x, s.y};
    }
    // Press and lift get a frame each at the same spot, so the finger is up again before the next
    // tap begins.
    void tap(Vec3 at, int finger = 0) {
        engine.input().pushTouch(finger, TouchPhase::Began, screenOf(at));
        frames(1);
        engine.input().pushTouch(finger, TouchPhase::Ended, screenOf(at));
        frames(1);
    }
    // Writes the store directly instead of going through the panel. Call it after the first frame,
    // because the controller's start sets HammerPower back to 0.
    void arm(int hammers = 1) {
        store->setInt("HammerCount", hammers);
        store->setInt("HammerPower", 1);
    }
    int fragments() const {
        int n = 0;
        // The comparison adds 1 or 0; fragments are looked for among the root objects, not below
        // them.
        for (Object* o : world.roots()) n += o->getComponent<engine::ExplosionFragment>() != nullptr;
        return n;
    }
};

} // namespace

TEST_F(Hammer, OneFreeHammerPerInstallationAndEveryLevelStartsDisarmed) {
    store->setInt("HammerPower", 1);
    store->setInt("totalCarsDestroyed", 3);
    frames(1);
    EXPECT_EQ(stored("HammerCount"), 1);
    // This flag records that the free hammer has been given. It is why the second controller below
    // leaves a count of 0 alone.
    EXPECT_EQ(stored("HammerAfterBuy"), 1);
    EXPECT_EQ(stored("HammerPower"), 0) << "an armed hammer never survives a level start";
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
    EXPECT_EQ(count.text, "1");

    // Armed, then the level is reloaded; the hammers run out meanwhile: no second free hammer.
    store->setInt("HammerPower", 1);
    store->setInt("HammerCount", 0);
    // This takes ui, controller and smash with it, so the fixture's references to them must not be
    // used from here on.
    world.destroy(managers);
    Object& again = world.createObject("Managers");
    auto& next = again.addComponent<hammerController>();
    next.hammerText = &count;
    frames(1);
    EXPECT_EQ(stored("HammerCount"), 0);
    EXPECT_EQ(stored("HammerPower"), 0);
    EXPECT_EQ(count.text, "0");
}

TEST_F(Hammer, ThePanelOffersTheHammerWhenOneIsOwnedElseTheAdvert) {
    // The first frame grants the free hammer, so the panel finds a count of 1.
    frames(1);
    controller.lessHammers();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(message.text, "WANT TO USE POWER");
    EXPECT_TRUE(use.activeSelf());
    EXPECT_FALSE(watch.activeSelf());
    ui.useHammerPowerMode();
    EXPECT_EQ(stored("HammerPower"), 1);
    EXPECT_FALSE(panel.activeSelf());

    // countHammers has no lower bound; below 0 counts as owning none.
    controller.countHammers();
    controller.countHammers();
    // 1 free hammer - 2 = -1, which also shows that arming through the panel took nothing off the
    // count.
    EXPECT_EQ(stored("HammerCount"), -1);
    EXPECT_EQ(count.text, "-1");
    controller.lessHammers();
    EXPECT_EQ(message.text, "WATCH VIDEO AD TO GET 1X HAMMER");
    EXPECT_FALSE(use.activeSelf());
    EXPECT_TRUE(watch.activeSelf());
    controller.addHammers();
    // -1 + 1 = 0: a reward first makes up for the negative count, so none is owned even after it.
    EXPECT_EQ(stored("HammerCount"), 0);
    EXPECT_FALSE(panel.activeSelf());
    store->setInt("HammerCount", 4);
    frames(1);
    EXPECT_EQ(count.text, "4") << "the label follows the stored count every frame";
}

TEST_F(Hammer, ASmashSpendsTheHammerCountsThePieceAndBlowsItApartBeforeItGoes) {
    Car& a = piece("A", {-3, 0, 0});
    // The second piece keeps the level from being won, which would write LevelCompletedd and put
    // totalCarsDestroyed back to 0.
    piece("B", {3, 0, 0});
    frames(1);
    arm(2);
    // Set moving first, since a piece at rest would have its Movable disabled anyway and prove
    // nothing.
    a._movable->StartMoving();
    tap({-3, 0, 0});
    EXPECT_EQ(stored("HammerCount"), 1);
    EXPECT_EQ(stored("HammerPower"), 0);
    EXPECT_EQ(stored("totalCarsDestroyed"), 1);
    EXPECT_FALSE(store->hasKey("LevelCompletedd"));
    // find() does not return templates, so this is the copy spawned by the tap.
    Object* hammer = world.find("HammerSmash");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->transform().position(), Vec3(-3, 0, 0));
    EXPECT_FALSE(a._movable->enabled()) << "a counted piece must not drive on to the finish";
    EXPECT_FALSE(a._collisionListener->isActive);

    // Re-armed at once, the doomed piece is no target: nothing is spent twice for one piece.
    store->setInt("HammerPower", 1);
    tap({-3, 0, 0});
    EXPECT_EQ(stored("HammerCount"), 1);
    EXPECT_EQ(stored("totalCarsDestroyed"), 1);
    // Disarmed by hand, because an ignored tap spends nothing and leaves the hammer armed.
    store->setInt("HammerPower", 0);

    // A handle that can still be asked whether the piece lives after it is destroyed; the
    // reference a would dangle by then.
    const engine::ObjectRef aObject = &a.object();
    auto* body = aObject->find("Body")->getComponent<engine::MeshRenderer>();
    // The tap frames plus 0.3 s stay short of the explode event at 0.4 s. Another 0.2 s passes
    // both events, and 0.6 s more passes the one-second lifetime, when piece and hammer go
    // together.
    seconds(0.3f);
    EXPECT_TRUE(body->visible());
    EXPECT_EQ(world.find("SmashBurst"), nullptr);
    seconds(0.2f);
    EXPECT_FALSE(body->visible()) << "exploded by the swing";
    EXPECT_GT(fragments(), 0);
    Object* burst = world.find("SmashBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Vec3(-3, 0, 0));
    EXPECT_TRUE(aObject.alive());
    seconds(0.6f);
    EXPECT_FALSE(aObject.alive());
    EXPECT_EQ(world.find("HammerSmash"), nullptr);
    // Counted right before the two direct calls with no frame between, so expiring fragments or
    // bursts cannot change the number.
    const size_t objects = world.objectCount();
    smash.exploderCall();
    smash.particleCall();
    EXPECT_EQ(world.objectCount(), objects) << "late events find no piece and do nothing";
}

TEST_F(Hammer, SmashingTheLastPieceWinsTheLevel) {
    piece("A", {-3, 0, 0});
    Car& b = piece("B", {3, 0, 0});
    frames(1);
    // With B already counted as out, A is the last piece, and it has to be the smash that ends the
    // level.
    level.OnCarFinished(&b.object()); // B drove out
    arm();
    tap({-3, 0, 0});
    EXPECT_EQ(stored("LevelCompletedd"), 1);
    // The smash raised this to 1; winning resets it.
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
}

TEST_F(Hammer, OnlyAPieceOnTheLotIsEverATarget) {
    // The smash itself asks every layer here, so the piece check alone must keep these safe.
    Car& riding = piece("Riding", {6, 0, 6});
    const engine::ObjectRef ridingObject = &riding.object();
    frames(1);
    // This is what sets the piece apart from a smashable one. A smash leaves its piece's listener
    // inactive as well, which fits the doomed piece being refused in the test above.
    riding._collisionListener->Disable(); // on the exit road: it will be counted at the finish
    box("Scenery", {-6, 0, 6}, false);
    box("Volume", {6, 0, -6}, true);
    const struct {
        const char* what;
        Vec3 at;
    } taps[] = {{"bare ground", {0, 0, 0}}, {"scenery", {-6, 0, 6}}, {"a trigger volume", {6, 0, -6}},
                {"a piece on the exit road", {6, 0, 6}}};
    // Armed once for all four taps: since a miss spends nothing and keeps the hammer armed, the
    // later taps are real attempts too.
    arm();
    for (const auto& t : taps) {
        tap(t.at);
        EXPECT_EQ(stored("HammerCount"), 1) << t.what;
        EXPECT_EQ(stored("HammerPower"), 1) << t.what << ": the hammer stays armed";
        EXPECT_EQ(stored("totalCarsDestroyed"), 0) << t.what;
    }
    EXPECT_NE(world.find("Scenery"), nullptr);
    EXPECT_NE(world.find("Volume"), nullptr);
    EXPECT_EQ(world.find("HammerSmash"), nullptr);
    // Longer than the hammer's one-second lifetime, so a delayed removal of the piece would have
    // shown by now.
    seconds(1.1f);
    EXPECT_TRUE(ridingObject.alive());
}

TEST_F(Hammer, TapsOverTheInterfaceAreIgnoredAndTheMouseWorksLikeATap) {
    piece("A", {-3, 0, 0});
    piece("B", {3, 0, 0});
    frames(1);
    const Vec2 button{20, 20};
    // A circle of 10 pixels round (20, 20) plays the interface; the pieces have to project outside
    // it for their taps to count.
    engine.input().setPointerOverUiTest([button](Vec2 p) { return (p - button).length() < 10; });
    arm(3);

    // A finger held on a button, a second finger tapping a piece.
    engine.input().pushTouch(0, TouchPhase::Began, button);
    frames(1);
    tap({-3, 0, 0}, 1);
    EXPECT_EQ(stored("HammerCount"), 3);
    EXPECT_EQ(stored("HammerPower"), 1);
    engine.input().pushTouch(0, TouchPhase::Ended, button);
    frames(1);

    // The mouse left resting on the button does not block a finger.
    engine.input().pushMouseMove(button);
    frames(1);
    tap({-3, 0, 0});
    EXPECT_EQ(stored("HammerCount"), 2);

    // A click is a tap without fingers; over the interface it is ignored.
    store->setInt("HammerPower", 1);
    // The pointer still rests on the button and the hammer has just been armed again, so the
    // interface alone can be what stops this click.
    engine.input().pushMouseButton(0, true);
    frames(1);
    engine.input().pushMouseButton(0, false);
    frames(1);
    EXPECT_EQ(stored("HammerCount"), 2);
    // No new arming is needed, because the ignored click left HammerPower at 1.
    engine.input().pushMouseMove(screenOf({3, 0, 0}));
    engine.input().pushMouseButton(0, true);
    frames(1);
    engine.input().pushMouseButton(0, false);
    frames(1);
    EXPECT_EQ(stored("HammerCount"), 1);
    EXPECT_EQ(stored("LevelCompletedd"), 1) << "both pieces smashed";
}

TEST_F(Hammer, NothingIsSmashedWithoutAHammerOrWithoutArming) {
    const engine::ObjectRef a = &piece("A", {-3, 0, 0}).object();
    frames(1);
    // Written after the first frame, which would otherwise grant a hammer and disarm. Each of the
    // two taps lacks one condition, so neither condition may be enough alone.
    store->setInt("HammerCount", 0);
    store->setInt("HammerPower", 1); // armed, but none left
    tap({-3, 0, 0});
    store->setInt("HammerCount", 2);
    store->setInt("HammerPower", 0);
    tap({-3, 0, 0});
    EXPECT_EQ(stored("HammerCount"), 2);
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
    seconds(1.1f);
    EXPECT_TRUE(a.alive());
}

TEST_F(Hammer, APieceShowsTheTrailSetOfParticleUnlockedAndItsHammerOnlyWithHammerValue) {
    // 0 and 5 lie just outside the four sets and must show no trail. Between them the entry at set
    // - 1 is shown, so 3 turns on Trail2.
    for (int set = 0; set <= 5; ++set) {
        store->setInt("ParticleUnlocked", set);
        world.beginBatch(); // the set is picked when the component is made, so its fields come first
        Object& o = world.createObject("Piece" + std::to_string(set));
        powers& pw = o.addComponent<powers>();
        std::vector<Object*> trails;
        for (int i = 0; i < 4; ++i) {
            Object& t = world.createObject("Trail" + std::to_string(i), &o.transform());
            // Trails start hidden, so an active one must have been picked by the component.
            t.setActive(false);
            pw.CarBackParticles.push_back(&t);
            trails.push_back(&t);
        }
        Object& carried = world.createObject("Hammer", &o.transform());
        carried.setActive(false);
        pw.Hammer = &carried;
        world.endBatch();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(trails[size_t(i)]->activeSelf(), i == set - 1) << "ParticleUnlocked " << set << ", set " << i;
        pw.HammerAttack();
        EXPECT_FALSE(carried.activeSelf()) << "nothing writes HammerValue";
        store->setInt("HammerValue", 1);
        pw.HammerAttack();
        EXPECT_TRUE(carried.activeSelf());
        // A member of the component, separate from the stored key with the same name.
        EXPECT_TRUE(pw.HammerPower);
        // Put back to 0, or the next round would find the hammer allowed and fail its first check.
        store->setInt("HammerValue", 0);
    }
}

TEST_F(Hammer, ACarriedHammerRemovesPiecesItTouchesAndAHardHitExplodesAPiece) {
    Car& a = piece("A", {-3, 0, 0});
    Car& b = piece("B", {3, 0, 0});
    Object& carried = world.createObject("Hammer", &a.object().transform());
    // The component makes this box a trigger itself, so the box has to exist by the first frame.
    carried.addComponent<engine::BoxCollider>();
    auto& destroyer = carried.addComponent<CarDestroyer>();
    frames(1);
    EXPECT_TRUE(carried.getComponent<engine::BoxCollider>()->isTrigger);
    Object& stranger = world.createObject("Stranger");
    const engine::ObjectRef bObject = &b.object();
    destroyer.onTriggerEnter({nullptr, &stranger, nullptr});
    destroyer.onTriggerEnter({nullptr, &b.object(), nullptr});
    EXPECT_TRUE(stranger.alive());
    // Destruction shows in alive() at once, with no frame stepped.
    EXPECT_FALSE(bObject.alive());

    Object& explosion = world.createTemplate("PieceExplosion");
    auto& wreck = a.object().addComponent<CarDestruction>();
    wreck.explosion = &explosion;
    engine::Collision soft{nullptr, &stranger, nullptr, {0, 0, 9}, {}, {}};
    const engine::ObjectRef aObject = &a.object();
    wreck.onCollisionEnter(soft);
    EXPECT_TRUE(aObject.alive()) << "a bump is not a hard hit";
    Object& swung = world.createObject("Swung");
    auto& hit = swung.addComponent<HammerCollision>();
    hit.onCollisionEnter({nullptr, &stranger, nullptr, {}, {}, {}});
    // The hit works through the piece's CarDestruction: the copy found below comes from the
    // explosion template set there, placed where the piece stood.
    hit.onCollisionEnter({nullptr, aObject.get(), nullptr, {}, {}, {}});
    EXPECT_FALSE(aObject.alive());
    Object* copy = world.find("PieceExplosion");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), Vec3(-3, 0, 0));
}
