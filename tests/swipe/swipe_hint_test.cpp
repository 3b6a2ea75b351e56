// The swipe-mode hint in the game: it shows the first move of the level tool's solution, a move of a
// shortest way after a wrong swipe, takes the way a lowered hurdle opens, tells a lot without a way out
// or without enough moves in words, and charges coins after the free first hint of a level.
#include "content/scene_list.h"
#include "levels/swipe/board.h"
#include "levels/swipe/level_check.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "swipe/collision_listener.h"
#include "swipe/powerups/hurdle_controller.h"
#include "swipe/swipe_hint.h"
#include "swipe_fixture.h"

#include <string>

using content::SwipeDirection;
using content::SwipeMove;

namespace {

const std::string kLevels = HX_SOURCE_ASSETS "/levels/swipe/";

// The ring of the level tests with its stopper a hurdle: standing, the slider (piece 0) must slide aside
// against it first (5 swipes); lowered, it leaves at once over the hurdle's cell (4 swipes).
constexpr const char* kRingWithHurdle = R"({"format": 1, "columns": 7, "rows": 5,
  "pieces": [{"column": 3, "row": 1, "heading": "E", "length": 2},
             {"column": 3, "row": 2, "heading": "N", "length": 2},
             {"column": 1, "row": 3, "heading": "E", "length": 2},
             {"column": 2, "row": 1, "heading": "N", "length": 2}],
  "obstacles": [{"column": 3, "row": 4}, {"column": 0, "row": 3}, {"column": 2, "row": 0}],
  "hurdles": [{"column": 6, "row": 1}]})";

// Piece 0 between an obstacle behind it and a hurdle ahead: while the hurdle stands it can never leave.
constexpr const char* kShutIn = R"({"format": 1, "columns": 4, "rows": 5,
  "pieces": [{"column": 1, "row": 1, "heading": "N", "length": 2},
             {"column": 3, "row": 0, "heading": "N", "length": 2}],
  "obstacles": [{"column": 1, "row": 0}], "hurdles": [{"column": 1, "row": 4}]})";

struct HintGame : swipe_test::SwipeFixture {
    support::TempDir dir;

    HintGame() {
        engine.setAssetsDirectory(HX_SOURCE_ASSETS);
        content::registerScenes(engine);
        store->setInt("IsFirstTime", 1);
    }
    // Plays levels of its own (as level_000.json and on) with the rest of the shipped data.
    void ownLevel(const char* text) {
        support::writeFileBytes(dir / content::swipeLevelFileName(0), text);
        engine.mountAssets(std::string(content::kSwipeLevelFolder), dir.path());
    }
    void open(int index) {
        store->setInt("CurrentLevel", index);
        engine.scenes().loadNow(content::kGamePlayIndex);
        frames(2);
    }
    Game::SwipeHint& hint() { return *Game::SwipeHint::instance.get(); }
    engine::Object* piece(int i) { return world.find("Level" + std::to_string(level() + 1) + "/Lot/Car" + std::to_string(i)); }
    int level() const { return store->getInt("CurrentLevel", 0); }

    // Presses the hint and waits for its answer.
    void press() {
        hint().ShowHint();
        for (int f = 0; f < 600 && hint().asked; ++f) frames(1);
        ASSERT_FALSE(hint().asked) << "no answer in 10 s";
    }
    std::optional<SwipeMove> shown() {
        engine::Object* p = hint().shownPiece.get();
        if (!p) return std::nullopt;
        return SwipeMove{std::stoi(p->name().substr(3)),
                         hint().shownDirection == "forward" ? SwipeDirection::Forward : SwipeDirection::Backward};
    }
    bool messageShown() { return world.find("Canvas/HintMessage")->activeInHierarchy(); }
    std::string message() { return world.find("Canvas/HintMessage/Box/Message")->getComponent<engine::ui::Text>()->text; }

    // A finger slid along the piece's nose (or tail) as the screen shows it, ending on its middle; then
    // two seconds for the lot to settle.
    void swipe(const SwipeMove& m) {
        engine::Object* p = piece(m.piece);
        ASSERT_NE(p, nullptr);
        const engine::Camera* camera = engine::Camera::main();
        const engine::physics::Aabb box = p->getComponent<engine::BoxCollider>()->bounds();
        const engine::Vec3 middle = (box.min + box.max) * 0.5f;
        const float sign = m.direction == SwipeDirection::Forward ? 1.0f : -1.0f;
        const engine::Vec3 s = camera->worldToScreenPoint(middle);
        const engine::Vec3 e = camera->worldToScreenPoint(middle + p->transform().forward() * sign);
        const engine::Vec2 to{s.x, s.y};
        const engine::Vec2 at = to - engine::Vec2{e.x - s.x, e.y - s.y}.normalized() * 60.0f;
        engine.input().pushTouch(0, engine::TouchPhase::Began, at);
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Moved, to);
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Ended, to);
        seconds(2);
    }
};

content::SwipeLevel lotAfter(const content::SwipeLevel& level, std::initializer_list<SwipeMove> moves) {
    content::SwipeBoard board(level);
    for (const SwipeMove& m : moves) board.apply(m.piece, m.direction);
    content::SwipeLevel lot{level.columns, level.rows, {}, level.obstacles, level.hurdles, {}};
    for (int i = 0; i < board.pieceCount(); ++i)
        if (board.onLot(i)) lot.pieces.push_back(board.current(i));
    return lot;
}

int shortest(const content::SwipeLevel& lot) { return int(content::solveSwipeLevel(lot).moves.size()); }

} // namespace

TEST_F(HintGame, AtAShippedLevelsStartItShowsTheFirstMoveOfTheLevelToolsSolution) {
    for (int index : {0, 3, 8, 12, 49}) {
        const content::LevelVerdict verdict =
            content::checkLevel(index, content::loadSwipeLevelFile(kLevels + content::swipeLevelFileName(index)), {}, {});
        ASSERT_TRUE(verdict.ok()) << verdict.problem;
        open(index);
        press();
        EXPECT_EQ(shown(), verdict.solution.front()) << "level " << index;
        EXPECT_EQ(hint().swipesToGo, verdict.minSwipes) << "level " << index;
        EXPECT_TRUE(world.find("Hint/Arrow")->activeInHierarchy());
        EXPECT_FALSE(messageShown());
    }
}

TEST_F(HintGame, AfterAWrongSwipeItShowsAMoveOfAShortestWayFromTheNewLot) {
    const content::SwipeLevel level = *content::loadSwipeLevelFile(kLevels + content::swipeLevelFileName(12)).level;
    store->setInt("newLevelReward", 1000);
    open(12);
    press();
    const SwipeMove best = *shown();
    // A swipe that moves a plane but is not the hint's.
    SwipeMove wrong{-1, SwipeDirection::Forward};
    for (int p = 0; p < int(level.pieces.size()) && wrong.piece < 0; ++p)
        for (SwipeDirection d : {SwipeDirection::Forward, SwipeDirection::Backward})
            if (SwipeMove m{p, d}; wrong.piece < 0 && !(m == best) && content::SwipeBoard(level).preview(p, d).moved())
                wrong = m;
    ASSERT_GE(wrong.piece, 0);
    swipe(wrong);
    EXPECT_FALSE(hint().shownPiece.get()) << "the hint was for the lot before that swipe";
    EXPECT_FALSE(world.find("Hint/Arrow")->activeInHierarchy());

    press();
    const std::optional<SwipeMove> next = shown();
    ASSERT_TRUE(next);
    const content::SwipeLevel now = lotAfter(level, {wrong});
    EXPECT_EQ(hint().swipesToGo, shortest(now));
    EXPECT_EQ(shortest(lotAfter(level, {wrong, *next})), shortest(now) - 1) << "the move shortens the way by one";
}

TEST_F(HintGame, ALoweredHurdleOpensAShorterWayAndTheShownHintTakesIt) {
    ownLevel(kRingWithHurdle);
    store->setInt("HurdleCount", 1);
    store->setInt("HurdleAfterBuy", 1);
    open(0);
    press();
    EXPECT_EQ(hint().swipesToGo, 5);
    const int coins = store->getInt("newLevelReward", 0);
    Game::HurdleController::instance->trunOffHurdles();
    seconds(1.2);
    ASSERT_FALSE(world.find("Level1/Lot/Hurdle0")->activeInHierarchy());
    EXPECT_EQ(hint().swipesToGo, 4) << "worked out again for the lot as it stands";
    EXPECT_EQ(shown(), (SwipeMove{0, SwipeDirection::Forward}));
    EXPECT_EQ(store->getInt("newLevelReward", 0), coins) << "the same hint, not a new one";
    swipe(*shown());
    EXPECT_FALSE(world.find("Level1/Lot/Car0")->getComponent<Game::CollisionListener>()->isActive)
        << "the slider left over the hurdle's cell";
}

TEST_F(HintGame, ALotWithoutAWayOutIsToldInWordsWithTheHammerAndARestart) {
    ownLevel(kShutIn);
    open(0);
    press();
    EXPECT_FALSE(shown());
    ASSERT_TRUE(messageShown());
    EXPECT_NE(message().find("No way out"), std::string::npos) << message();
    EXPECT_NE(message().find("hammer"), std::string::npos) << message();
    EXPECT_TRUE(world.find("Canvas/HintMessage/Box/Hammer")->activeInHierarchy());
    EXPECT_TRUE(world.find("Canvas/HintMessage/Box/Retry")->activeInHierarchy());
    EXPECT_FALSE(store->hasKey("HintFreeTakenLevel")) << "telling there is no way spends no hint";
    // The message's hammer button closes it and opens the hammer's panel.
    world.find("Canvas/HintMessage/Box/Hammer")->getComponent<engine::ui::Button>()->click();
    EXPECT_FALSE(messageShown());
    EXPECT_TRUE(world.find("Canvas/UseHammerPower")->activeInHierarchy());
}

TEST_F(HintGame, ABossLevelWithTooFewMovesLeftIsToldSo) {
    const int budgetLevel = 4;
    const content::LevelVerdict verdict = content::checkLevel(
        budgetLevel, content::loadSwipeLevelFile(kLevels + content::swipeLevelFileName(budgetLevel)), {}, {});
    ASSERT_TRUE(verdict.ok()) << verdict.problem;
    open(budgetLevel);
    ASSERT_EQ(store->getInt("BossLevel", 0), 1);
    // The swipe that spends the last move fails the level, so a budget of B leaves B - 1 swipes.
    store->setInt("totalMoves", verdict.minSwipes);
    press();
    EXPECT_FALSE(shown());
    ASSERT_TRUE(messageShown());
    EXPECT_NE(message().find("Not enough moves left: the shortest way out takes " + std::to_string(verdict.minSwipes) +
                             " swipes, you have " + std::to_string(verdict.minSwipes - 1)),
              std::string::npos)
        << message();
    EXPECT_FALSE(store->hasKey("HintFreeTakenLevel"));
    world.find("Canvas/HintMessage/Box/Close")->getComponent<engine::ui::Button>()->click();
    store->setInt("totalMoves", verdict.minSwipes + 1);
    press();
    EXPECT_EQ(shown(), verdict.solution.front());
}

TEST_F(HintGame, TheFirstHintOfALevelIsFreeAndEachFurtherOneCostsThePrice) {
    open(8);
    ASSERT_GT(hint().price, 0) << "assets/config/hint.json gives the price";
    const int cost = hint().price;
    struct Case {
        const char* what;
        std::optional<int> taken; // stored "HintFreeTakenLevel"; its default when none
        int coins;
        bool shows;
        int coinsAfter;
    };
    const Case cases[] = {
        {"a fresh install", std::nullopt, 0, true, 0},
        {"another level's free hint taken", 3, 0, true, 0},
        {"this level's taken, coins short", 8, cost - 1, false, cost - 1},
        {"this level's taken, coins enough", 8, cost, true, 0},
        {"a negative balance", 8, -100, false, -100},
        {"a value past the last level", 5000, cost + 3, true, 3},
        {"a value below -1", -7, 0, false, 0},
    };
    for (const Case& c : cases) {
        store->setInt("HintFreeTakenLevel", c.taken.value_or(-1));
        store->setInt("newLevelReward", c.coins);
        open(8);
        press();
        EXPECT_EQ(shown().has_value(), c.shows) << c.what;
        EXPECT_EQ(store->getInt("newLevelReward", 0), c.coinsAfter) << c.what;
        EXPECT_EQ(messageShown(), !c.shows) << c.what;
        if (c.shows) {
            EXPECT_EQ(store->getInt("HintFreeTakenLevel", -1), 8) << c.what;
        } else {
            EXPECT_NE(message().find("A hint costs " + std::to_string(cost) + " coins"), std::string::npos)
                << c.what << ": " << message();
        }
    }
    // A press while the hint is shown changes nothing and costs nothing.
    store->setInt("newLevelReward", 1000);
    open(8);
    press();
    ASSERT_TRUE(shown());
    EXPECT_EQ(store->getInt("newLevelReward", 0), 1000 - cost);
    press();
    EXPECT_EQ(store->getInt("newLevelReward", 0), 1000 - cost);
}
