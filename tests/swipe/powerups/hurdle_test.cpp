// The hurdles power-up: the free use, a use's 1 + 5 seconds, the 5-second press lock, the advert offer
// at no uses, the grant, and the older obstacle switch.
#include "platform/media/animator.h"
#include "swipe/obstacle.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/powerups/attacks_manager.h"
#include "swipe/powerups/hurdle_controller.h"
#include "swipe/swipe_fixture.h"

using namespace Game;
using engine::Object;
using engine::Vec3;

namespace {

// Tests a controller that spends a stored use on a press, lowers the hurdles standing at that
// moment, hides them after one second and shows them again five seconds later. The press lock runs
// beside this and is a second shorter than the whole use, so a second use can begin while the
// first is still out. The fixture supplies an animator that flattens a hurdle and keeps a list for
// asking whether all or none are shown. An older switch with its own stored key is tested last.
struct Hurdles : swipe_test::SwipeFixture {
    Object& offer = world.createObject("HurdleOffer");
    Object& managers = world.createObject("Managers");
    ManagerUI& ui = managers.addComponent<ManagerUI>();
    HurdleController& controller = managers.addComponent<HurdleController>();
    engine::ui::Text& count = world.createObject("Count").addComponent<engine::ui::Text>();
    engine::AnimatorControllerPtr lowering;
    // Destroyed hurdles stay in this list as dangling pointers, so allShown and noneShown may be
    // called only while all of them exist.
    std::vector<Object*> hurdles;

    Hurdles() {
        offer.setActive(false);
        ui.beforerewardMsg = &offer;
        controller.hurdleText = &count;
        engine::AnimatorController c;
        c.state("Standing").state("Lowering", engine::AnimationClip("Lower", 1).scale("", {{0, {1, 1, 1}}, {1, {1, 0.05f, 1}}}).build());
        // There is no transition back to Standing, so the animator cannot raise a lowered hurdle
        // again.
        c.transition("Standing", "Lowering").whenTrue("hurdleDown");
        lowering = c.build();
    }
    Object& hurdle(const std::string& name, bool shown = true) {
        Object& o = world.createObject(name);
        // Nothing hands the hurdles to the controller; the tag is what marks them.
        o.setTag("Hurdle");
        o.addComponent<engine::Animator>().controller = lowering;
        o.setActive(shown);
        hurdles.push_back(&o);
        return o;
    }
    // Not the opposite of noneShown: with one of two hurdles shown both are false, and with no
    // hurdles both are true.
    bool allShown() const {
        for (Object* h : hurdles)
            if (!h->activeSelf()) return false;
        return true;
    }
    bool noneShown() const {
        for (Object* h : hurdles)
            if (h->activeSelf()) return false;
        return true;
    }
    static engine::Animator& animator(Object& o) { return *o.getComponent<engine::Animator>(); }
};

} // namespace

TEST_F(Hurdles, OneFreeUsePerInstallation) {
    frames(1);
    EXPECT_EQ(stored("HurdleCount"), 1);
    EXPECT_EQ(stored("HurdleAfterBuy"), 1);
    EXPECT_EQ(count.text, "1");
    // HurdleAfterBuy is already 1, so the next controller must not top this up again.
    store->setInt("HurdleCount", 0);
    Object& next = world.createObject("NextLevel");
    next.addComponent<HurdleController>().hurdleText = &count;
    frames(1);
    EXPECT_EQ(stored("HurdleCount"), 0);
    EXPECT_EQ(count.text, "0");
}

TEST_F(Hurdles, AUseLowersThemForASecondKeepsThemOutFiveAndBringsThemBackStanding) {
    Object& a = hurdle("A");
    hurdle("B");
    frames(1);
    controller.trunOffHurdles();
    EXPECT_EQ(stored("HurdleCount"), 0);
    EXPECT_EQ(count.text, "1") << "the old number until they are down";
    EXPECT_TRUE(animator(a).getBool("hurdleDown"));
    // Halfway down the height is near 0.5; the bound of 0.8 leaves room for the start of the
    // transition.
    seconds(0.5f);
    EXPECT_LT(a.transform().localScale().y, 0.8f) << "sinking";
    // The checks sit close to both sides of each change: 0.95 and 1.05 s for hiding, 5.95 and 6.05
    // s for the return.
    seconds(0.45f);
    EXPECT_TRUE(allShown());
    seconds(0.1f);
    EXPECT_TRUE(noneShown());
    EXPECT_EQ(count.text, "0");
    EXPECT_FALSE(animator(a).enabled());
    seconds(4.9f);
    EXPECT_TRUE(noneShown());
    seconds(0.1f);
    EXPECT_TRUE(allShown());
    EXPECT_FALSE(animator(a).enabled()) << "animators stay off";
    EXPECT_TRUE(animator(a).getBool("hurdleDown")) << "and the parameter is not reset";
    EXPECT_EQ(a.transform().localScale(), Vec3::one()) << "back in play, it looks as solid as it is";
}

TEST_F(Hurdles, EveryPressLocksTheButtonForFiveSecondsAndASecondUseCanFindNothingStanding) {
    // With the free use marked as given, the count stays at exactly 3.
    store->setInt("HurdleAfterBuy", 1);
    store->setInt("HurdleCount", 3);
    Object& a = hurdle("A");
    frames(1);
    controller.trunOffHurdles();
    seconds(1);
    // A locked press costs nothing and does not renew the lock; a lock renewed at 1 s would last
    // until 6 s and refuse the press at 5.5 s.
    controller.trunOffHurdles(); // locked
    EXPECT_EQ(stored("HurdleCount"), 2);
    seconds(4.5f);
    controller.trunOffHurdles(); // 5.5 s: a use is spent on hurdles that are all out of play
    EXPECT_EQ(stored("HurdleCount"), 1);
    seconds(0.55f);
    EXPECT_TRUE(allShown()) << "the first use still brings them back at 6 s";
    // This reaches 12.05 s, past the second use's own end at 5.5 + 6 = 11.5 s.
    seconds(6);
    EXPECT_TRUE(allShown()) << "the second use changed nothing on the field";

    // A later use sets the parameter again; the animators no longer run, the hurdles still go for a while.
    controller.trunOffHurdles();
    EXPECT_EQ(stored("HurdleCount"), 0);
    // Half a second in, the scale is still one, because the first use switched the animator off
    // for good.
    seconds(0.5f);
    EXPECT_EQ(a.transform().localScale(), Vec3::one());
    seconds(0.55f);
    EXPECT_TRUE(noneShown());
}

TEST_F(Hurdles, WithNoUseLeftAPressOpensTheOfferAndTheGrantClosesIt) {
    store->setInt("HurdleAfterBuy", 1);
    hurdle("A");
    frames(1);
    controller.trunOffHurdles();
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_EQ(stored("HurdleCount"), 0);
    ui.rewardVidpanelOff();
    // 4.9 s is just inside the lock, and the 0.2 s stepped later makes 5.1 s, just outside it.
    seconds(4.9f);
    controller.trunOffHurdles();
    EXPECT_FALSE(offer.activeSelf()) << "the offer locks the button too";
    seconds(0.2f);
    controller.trunOffHurdles();
    EXPECT_TRUE(offer.activeSelf());
    // Longer than the lowering second, so a press without a use would have hidden the hurdles by
    // now if it could.
    seconds(2);
    EXPECT_TRUE(allShown());

    controller.hurdlesAgainstReward();
    EXPECT_EQ(stored("HurdleCount"), 1);
    EXPECT_EQ(count.text, "1");
    EXPECT_FALSE(offer.activeSelf());
}

TEST_F(Hurdles, OnlyTheHurdlesStandingAtThePressTakePart) {
    store->setInt("HurdleAfterBuy", 1);
    store->setInt("HurdleCount", 1);
    Object& standing = hurdle("Standing");
    Object& later = hurdle("Later", false);
    frames(1);
    controller.trunOffHurdles();
    // Shown after the press but before the hiding at 1 s, which tells a set fixed at the press
    // from one looked up later.
    later.setActive(true);
    seconds(1.1f);
    EXPECT_FALSE(standing.activeSelf());
    EXPECT_TRUE(later.activeSelf());
    EXPECT_FALSE(animator(later).getBool("hurdleDown"));

    // A level without hurdles spends the use and shows it once its lowering second is over.
    world.destroy(standing);
    world.destroy(later);
    // 1.1 + 5 = 6.1 s: the lock is over, and so is the first use's return step, which has to cope
    // with hurdles that no longer exist.
    seconds(5);
    store->setInt("HurdleCount", 2);
    controller.trunOffHurdles();
    EXPECT_EQ(count.text, "2");
    seconds(1.05f);
    EXPECT_EQ(count.text, "1");
}

TEST_F(Hurdles, TheOlderSwitchHidesTheObstacleOnlyWhenDisableHurdlesIsSet) {
    Object& obstacle = world.createObject("Obstacle");
    obstacle.addComponent<Obstacle>();
    engine::ui::Text& label = world.createObject("Label").addComponent<engine::ui::Text>();
    store->setInt("DisableHurdles", 2);
    // The batch holds the component's start back until its label is set, since the start already
    // writes the stored 2 into it.
    world.beginBatch();
    auto& attacks = world.createObject("Attacks").addComponent<AttacksManager>();
    attacks.HurdlesText = &label;
    world.endBatch();
    EXPECT_EQ(label.text, "2");
    attacks.HurdlesOFF();
    EXPECT_TRUE(attacks.Hurdles);
    EXPECT_FALSE(obstacle.activeSelf());
    // The obstacle vanished at once, with no lowering second, so five seconds cover the whole
    // absence.
    seconds(5.1f);
    EXPECT_TRUE(obstacle.activeSelf());
    store->setInt("DisableHurdles", 0);
    attacks.HurdlesOFF();
    EXPECT_TRUE(obstacle.activeSelf());
}
