// The move budget of boss levels and the screens' switching.
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "swipe/movable.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/screens.h"
#include "swipe/tap_manager.h"
#include "swipe_fixture.h"

using namespace Game;

namespace {

// Runs the swipe components in a small hand-built world and checks stored values, the label text
// and which objects are active. The move tests store a level index, add a TapManager and step a
// frame so that the budget lands in "totalMoves"; swipes on a Movable then use it up, and the
// label and fail panel follow on the next frame. The screen tests wire three screens to a
// UIController, run one frame for the start-up switch, then click buttons.
struct MoveLimit : swipe_test::SwipeFixture {
    engine::Object& failPanel = world.createObject("LevelFail");
    engine::Object& label = world.createObject("MovesLeft");
    engine::ui::Text& text = label.addComponent<engine::ui::Text>();
    MoveLimit() {
        failPanel.setActive(false);
        world.createObject("Panels").addComponent<ManagerUI>().levelFail = &failPanel;
    }
    // The level must be stored before the TapManager is added and gets its first frame, since the
    // budget is chosen from it.
    void begin(int level) {
        store->setInt("CurrentLevel", level);
        label.addComponent<TapManager>();
        frames(1);
    }
};

} // namespace

TEST_F(MoveLimit, BudgetTableSetsTheMovesAndOtherLevelsKeepTheirs) {
    struct Case {
        int level, before, after;
    };
    // Indices 4, 49 and 84 replace a stored 0 with their budget. Indices 5 and 50 keep what was
    // stored, even -2, which is not raised to zero.
    for (Case c : {Case{4, 0, 21}, Case{49, 0, 70}, Case{84, 0, 50}, Case{5, 13, 13}, Case{50, -2, -2}}) {
        store->setInt("totalMoves", c.before);
        store->setInt("CurrentLevel", c.level);
        engine::Object& o = world.createObject("Limit");
        o.addComponent<TapManager>();
        frames(1);
        EXPECT_EQ(stored("totalMoves"), c.after) << c.level;
        // Removed so that this case's TapManager does not run during the next case's frame.
        world.destroy(o);
    }
}

TEST_F(MoveLimit, TheTwentyFirstSwipeOnLevelFiveFailsAndTheLabelReadsZero) {
    begin(4);
    EXPECT_EQ(text.text, "Moves Left : 21");
    Movable& piece = world.createObject("Piece").addComponent<Movable>();
    // No frame runs between these swipes, yet each one counts: 21 - 20 leaves 1.
    for (int i = 0; i < 20; ++i) piece.HandleSwipe({0, 0, 1});
    frames(1);
    EXPECT_EQ(text.text, "Moves Left : 1");
    EXPECT_FALSE(failPanel.activeSelf());
    piece.HandleSwipe({0, 0, 1});
    frames(1);
    EXPECT_EQ(text.text, "Moves Left : 0");
    EXPECT_TRUE(failPanel.activeSelf());
    // Hidden by hand with no further swipe, so only the per-frame check can bring it back.
    failPanel.setActive(false);
    frames(1);
    EXPECT_TRUE(failPanel.activeSelf()) << "shown again every frame while no move is left";
}

namespace {

struct Screens : swipe_test::SwipeFixture {
    // The active state is set before the component is added, so a hidden screen receives its
    // component while inactive.
    template <class S>
    S& screen(const char* name, bool shown) {
        engine::Object& o = world.createObject(name);
        o.setActive(shown);
        return o.addComponent<S>();
    }
    engine::ui::Button& button(const char* name) { return world.createObject(name).addComponent<engine::ui::Button>(); }
};

} // namespace

TEST_F(Screens, StartUpShowsTheInGameScreenAndButtonsSwitchScreens) {
    // Start and in-game begin opposite to the expected result, so the checks after the first frame
    // prove a switch took place.
    StartUI& start = screen<StartUI>("Start", true);
    InGameUI& inGame = screen<InGameUI>("InGame", false);
    FinishUI& finish = screen<FinishUI>("Finish", true);
    start._playButton = &button("Play");
    inGame._homeButton = &button("InGameHome");
    inGame._restartButton = &button("InGameRestart");
    finish._homeButton = &button("FinishHome");
    finish._restartButton = &button("FinishRestart");
    finish._nextButton = &button("FinishNext");
    UIController& c = world.createObject("Controller").addComponent<UIController>();
    // The screens are assigned before the first frame, because the start-up switch in that frame
    // needs them.
    c._startUI = &start;
    c._inGameUI = &inGame;
    c._finishUI = &finish;
    frames(1);
    EXPECT_TRUE(inGame.object().activeSelf());
    EXPECT_FALSE(start.object().activeSelf());
    EXPECT_TRUE(finish.object().activeSelf()) << "the finish screen keeps its scene state";
    EXPECT_EQ(inGame.RestartButton()->listenerCount(), 0u);

    inGame.HomeButton()->click();
    EXPECT_TRUE(start.object().activeSelf());
    EXPECT_FALSE(inGame.object().activeSelf());
    start.PlayButton()->click();
    EXPECT_FALSE(start.object().activeSelf());
    EXPECT_TRUE(inGame.object().activeSelf());
    start.PlayButton()->click(); // hidden now: nothing more happens
    EXPECT_TRUE(inGame.object().activeSelf());

    finish.NextButton()->click();
    EXPECT_FALSE(finish.object().activeSelf());
    // Next has just hidden this screen; unless it is shown again, the last check would hold
    // without Home doing anything.
    finish.Show();
    finish.HomeButton()->click();
    EXPECT_TRUE(start.object().activeSelf());
    EXPECT_FALSE(finish.object().activeSelf());
}
