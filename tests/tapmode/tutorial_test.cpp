// The helicopter tutorial of tap level index 1: its window under the interface, the button that arms
// the helicopter and shows the hand, the lift that alone marks it done, the darkening that leaves the
// plane to lift in the light, and the ordinary level played once it is done or cannot be played.
#include "levels/tap/check.h"
#include "tap_fixture.h"
#include "tapmode/helicopter_powerup_handler.h"

#include <fstream>
#include <optional>

namespace {

using namespace tap_test;

constexpr const char* kWindow = "Canvas/TutorialWindow";
constexpr const char* kUse = "Canvas/TutorialWindow/Window/Box/Use";
constexpr const char* kFade = "Level2/TutorialOverlay/Fade";
constexpr const char* kHand = "Level2/TutorialOverlay/Hand";

// Plane 0 and 1 face each other down the middle column, plane 2 crosses it: only a lift of plane 0 or
// 1 opens the field, and the two taps left then clear it.
TapLevel lesson() {
    return field(3, 5, {{{1, 0}, TapHeading::North}, {{1, 4}, TapHeading::South}, {{0, 2}, TapHeading::East}}, {}, 3);
}

struct Tutorial : TapScene {
    Tutorial() { writeTutorial(lesson()); }
    void writeTutorial(const TapLevel& level) {
        std::ofstream(levels / content::kTapTutorialFile) << content::writeTapLevel(level);
    }
    // Level index 1 on a fresh store; level 2's own file is a single plane.
    void start() { play(field(3, 3, {{{1, 1}, TapHeading::North}}), 1); }
    bool tutorialShown() { return world.find(kWindow) != nullptr; }
    tapmode::HelicopterPowerupHandler* flying() {
        engine::Object* o = world.find("Helicopter");
        return o ? o->getComponent<tapmode::HelicopterPowerupHandler>() : nullptr;
    }
};

TEST_F(Tutorial, TheWindowsButtonArmsTheHelicopterAndOnlyTheLiftMarksItDone) {
    start();
    ASSERT_TRUE(tutorialShown()) << "the window opens in the interface";
    EXPECT_EQ(&at(kWindow).transform().parent()->object(), world.find("Canvas"));
    EXPECT_EQ(data()->planesInLevel.size(), 3u) << "the lesson's level is played, not level 2's file";
    EXPECT_FALSE(shown("Canvas/InGame/Helicopter"));
    EXPECT_TRUE(shown(kFade));
    EXPECT_FALSE(shown(kHand));

    press(kUse);
    frames(1);
    EXPECT_FALSE(tutorialShown());
    EXPECT_TRUE(manager().isHelicopterPowerup);
    EXPECT_EQ(store->getInt("heliPowerup", -1), 3);
    EXPECT_TRUE(shown(kHand));
    EXPECT_EQ(store->getInt("heliPowerupTutorial", 0), 0) << "armed is not done";
    // Ground tapped while armed keeps it armed and the lesson open.
    tapAt(screenOf(content::tap_rules::cellCentre(lesson(), {2, 0})));
    EXPECT_EQ(store->getInt("heliPowerupTutorial", 0), 0);

    tap(plane(1));
    EXPECT_EQ(store->getInt("heliPowerupTutorial", 0), 1);
    EXPECT_NE(flying(), nullptr);
    EXPECT_FALSE(shown(kFade));
    frames(1);
    EXPECT_FALSE(shown(kHand)) << "the hand goes with the darkening";
    EXPECT_EQ(data()->noOfMoves, 3) << "the lift spends no move";

    // Won with the two taps left, and never offered again.
    seconds(14);
    tap(plane(0));
    seconds(5);
    tap(plane(2));
    seconds(5);
    EXPECT_TRUE(shown("Canvas/WinPanel"));
    EXPECT_FALSE(shown("Canvas/LosePanel"));
    start();
    EXPECT_FALSE(tutorialShown());
    EXPECT_EQ(data()->planesInLevel.size(), 1u);
    EXPECT_TRUE(shown("Canvas/InGame/Helicopter"));
}

TEST_F(Tutorial, WithNoHelicopterTheButtonShowsTheHandButArmsNothing) {
    store->setInt("heliPowerup", 0);
    start();
    press(kUse);
    frames(1);
    EXPECT_FALSE(tutorialShown());
    EXPECT_TRUE(shown(kHand));
    EXPECT_FALSE(manager().isHelicopterPowerup);
    EXPECT_EQ(store->getInt("heliPowerup", -1), 0);
    EXPECT_TRUE(shown("Canvas/InGame/HelicopterAd")) << "one more is offered for an advert";
    tap(plane(0));
    EXPECT_TRUE(plane(0).isMoving) << "an ordinary tap";
    EXPECT_EQ(data()->noOfMoves, 2);
    EXPECT_EQ(flying(), nullptr);
    EXPECT_EQ(store->getInt("heliPowerupTutorial", 0), 0) << "not done without a lift";
    EXPECT_TRUE(shown(kFade));
}

// A press on the window is not a tap on the plane under it.
TEST_F(Tutorial, PressingTheWindowMovesNoPlaneBehindIt) {
    start();
    engine::ui::Button* use = engine::ui::findButton(world, kUse);
    ASSERT_NE(use, nullptr);
    const std::optional<engine::Vec2> centre = engine::ui::screenCentre(use->object(), engine.screenSize());
    ASSERT_TRUE(centre);
    tapAt(*centre);
    EXPECT_FALSE(tutorialShown());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(plane(i).isMoving) << i;
    EXPECT_EQ(data()->noOfMoves, 3);
}

// The darkening leaves a hole over the plane to lift, and covers the rest of the screen.
TEST_F(Tutorial, TheDarkeningLeavesThePlaneToLiftInTheLight) {
    start();
    frames(1);
    // Plane 1, the northern of the two whose lift wins, is the lesson's.
    const engine::Vec2 planeAt = screenOf(plane(1).transform().position());
    const engine::Vec2 other = screenOf(plane(2).transform().position());
    EXPECT_FALSE(engine.input().isScreenPointOverUI(planeAt));
    int covering = 0, coveringOther = 0;
    for (const char* pane : {"Top", "Bottom", "Left", "Right"}) {
        engine::Object& o = at(std::string(kFade) + "/" + pane);
        const engine::ui::Rect r = screenRect(o);
        covering += r.contains(planeAt);
        coveringOther += r.contains(other);
    }
    EXPECT_EQ(covering, 0);
    EXPECT_EQ(coveringOther, 1);
}

// A lesson level that the solver cannot prove is not played: level 2 is, and the log says why.
TEST_F(Tutorial, AnUnprovableLessonGivesWayToTheOrdinaryLevel) {
    writeTutorial(field(3, 5, {{{1, 0}, TapHeading::North}}, {}, 3)); // won with a tap
    start();
    EXPECT_FALSE(tutorialShown());
    EXPECT_EQ(data()->planesInLevel.size(), 1u);
    EXPECT_TRUE(logs.contains("the helicopter tutorial cannot be played"));
}

} // namespace
