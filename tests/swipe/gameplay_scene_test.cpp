// The swipe scene played through its physics: pieces never end inside what they hit whatever the speed
// or frame rate, each piece counts once at the finish, every mouse click swipes, and a level file that
// cannot be read is told to the player.
#include "content/scene_list.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"
#include "swipe/collision_listener.h"
#include "swipe/movable.h"
#include "swipe_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

// Runs the real gameplay scene on level files written to a temporary directory, drives it with
// pushed touch and mouse input, and reads the outcome from stored keys, scene objects and log
// lines. A test calls level() first, then open(), because the file and the stored index must be
// there when the scene loads. Only then can piece(), screenOf() and swipe() work, since they need
// the level's objects and the main camera. References from piece() belong to the loaded scene, so
// they are fetched again after another open().
struct GameplayScene : swipe_test::SwipeFixture {
    // The process id and the test name keep tests that run side by side from sharing level files.
    fs::path assets = fs::temp_directory_path() /
                      ("hx-gameplay-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    GameplayScene() {
        fs::remove_all(assets);
        fs::create_directories(assets / "levels/swipe");
        engine.setAssetsDirectory(assets);
        content::registerScenes(engine);
    }
    ~GameplayScene() override { fs::remove_all(assets); }

    void level(int index, const std::string& text) {
        // The index is padded to three digits for indexes below 100: 0 gives level_000.json and 12
        // gives level_012.json. The temporary stream closes at the end of the statement, so the
        // text is on disk before open() is called.
        std::ofstream(assets / "levels/swipe" / ("level_" + std::string(index < 10 ? "00" : "0") +
                                                 std::to_string(index) + ".json"))
            << text;
    }
    void open(int index = 0) {
        store->setInt("CurrentLevel", index);
        engine.scenes().loadNow(content::kGamePlayIndex);
        frames(2);
    }
    engine::Object& piece(int i) {
        engine::Object* o = world.find("Level1/Lot/Car" + std::to_string(i));
        if (!o) ADD_FAILURE() << "no piece " << i;
        return *o;
    }
    engine::Vec2 screenOf(const engine::Object& o) {
        Vec3 s = engine::Camera::main()->worldToScreenPoint(o.transform().position());
        return {s.x, s.y};
    }
    // One touch phase is pushed per frame, so the game sees the press, the slide and the release
    // separately. The delta is in screen units, and dt lets a test run the gesture itself at a
    // slow frame rate.
    void swipe(engine::Object& o, engine::Vec2 delta, float dt = kFrame) {
        const engine::Vec2 at = screenOf(o);
        engine.input().pushTouch(0, engine::TouchPhase::Began, at);
        frames(1, dt);
        engine.input().pushTouch(0, engine::TouchPhase::Moved, at + delta);
        frames(1, dt);
        engine.input().pushTouch(0, engine::TouchPhase::Ended, at + delta);
        frames(1, dt);
    }
    // The gap along Z between the nose box of `a` (driving north) and the tail side of `b`.
    float gapAlongZ(engine::Object& a, engine::Object& b) {
        // A positive result is free space and a negative one is an overlap. This holds only while
        // a stands south of b, as in kBlocked.
        auto* ca = a.getComponent<engine::Collider>();
        auto* cb = b.getComponent<engine::Collider>();
        return cb->bounds().min.z - ca->bounds().max.z;
    }
};

// A plane heading north in column 0 and a crosswise one parked in its way two rows further up.
constexpr const char* kBlocked = R"({"format": 1, "columns": 4, "rows": 6,
  "pieces": [{"column": 0, "row": 0, "heading": "N", "length": 2},
             {"column": 0, "row": 4, "heading": "E", "length": 2}]})";

} // namespace

TEST_F(GameplayScene, AHeadOnHitLeavesThePiecesApartAtAnySpeedAndFrameRate) {
    level(0, kBlocked);
    struct Case {
        float topSpeed, dt;
    };
    // Moving freely at top speed, a piece would cover 16 / 3, about 5.3 units, in one frame of the
    // second case, and 200 units in the last. A check of end positions alone could miss the
    // blocker at such steps.
    for (Case c : {Case{16, kFrame}, Case{16, 1.0f / 3.0f}, Case{400, kFrame}, Case{2000, 1.0f / 10.0f}}) {
        open();
        engine::Object& a = piece(0);
        engine::Object& b = piece(1);
        auto* body = a.getComponent<Game::Movable>();
        body->_maxSpeed = c.topSpeed;
        body->_acceleration = 1000;
        int contacts = 0;
        // Only contacts with the blocker are counted, so touching anything else cannot make up for
        // a missed hit.
        a.getComponent<Game::CollisionListener>()->Collided.subscribe([&](Game::CollisionEvent e) {
            if (e.OtherObject == engine::ObjectRef(&b)) ++contacts;
        });
        swipe(a, {0, 80}, c.dt);
        seconds(1.0f, c.dt);
        // Zero would mean the blocker was missed, and two that a single hit was reported twice.
        EXPECT_EQ(contacts, 1) << c.topSpeed << " at " << c.dt;
        EXPECT_TRUE(a.getComponent<Game::CollisionListener>()->isActive) << "it never reached the road";
        // The accepted gap lies between 0.05 and 0.2 whatever the speed, so the stopping place may
        // not drift with the frame length.
        EXPECT_GT(gapAlongZ(a, b), 0.05f) << c.topSpeed << " at " << c.dt << ": not apart";
        EXPECT_LT(gapAlongZ(a, b), 0.2f) << c.topSpeed << " at " << c.dt << ": stopped too early";
        // The counter is not reset, so the total must reach 2 although the piece already stands
        // next to the blocker.
        swipe(a, {0, 80}, c.dt); // the same blocker is seen again
        seconds(1.0f, c.dt);
        EXPECT_EQ(contacts, 2) << c.topSpeed << " at " << c.dt;
        EXPECT_GT(gapAlongZ(a, b), 0.05f) << c.topSpeed << " at " << c.dt;
    }
}

TEST_F(GameplayScene, EachPieceCountsOnceAtTheFinishAndTheLastOneWins) {
    level(0, R"({"format": 1, "columns": 4, "rows": 4,
      "pieces": [{"column": 0, "row": 0, "heading": "N", "length": 2},
                 {"column": 3, "row": 0, "heading": "N", "length": 2}]})");
    open();
    swipe(piece(0), {0, 80});
    int firstCount = -1;
    // Stepping one frame at a time catches the first nonzero count. If two colliders of one piece
    // counted in the same frame, it would read 2 here; if nothing arrives within 600 frames, it
    // stays -1.
    for (int i = 0; i < 600 && firstCount < 0; ++i) {
        frames(1);
        if (stored("totalCarsDestroyed") > 0) firstCount = stored("totalCarsDestroyed");
    }
    EXPECT_EQ(firstCount, 1);
    seconds(2.0f);
    EXPECT_EQ(stored("totalCarsDestroyed"), 1) << "its hit volume and nothing else counted";
    EXPECT_FALSE(world.find("Level1/Lot/Car0")) << "removed a second after it arrived";
    EXPECT_FALSE(store->hasKey("LevelCompletedd"));
    swipe(piece(1), {0, 80});
    seconds(6.0f);
    EXPECT_EQ(stored("LevelCompletedd"), 0) << "won, and taken by the loader";
    // The paid reward shows that the flag reads 0 because the win was handled, not because it was
    // never raised.
    EXPECT_EQ(stored("newLevelReward"), 5);
    EXPECT_TRUE(world.find("Canvas/LevelComplete")->activeInHierarchy());
}

TEST_F(GameplayScene, EveryMouseClickOnAPieceDrivesItForward) {
    level(0, kBlocked);
    open();
    engine::Object& a = piece(0);
    for (int click = 1; click <= 3; ++click) {
        // The position is read again for each click, because the piece may have moved since the
        // last one.
        const engine::Vec2 at = screenOf(a);
        engine.input().pushMouseMove(at);
        engine.input().pushMouseButton(0, true);
        frames(1);
        engine.input().pushMouseButton(0, false);
        frames(1);
        // The stored count goes down by one per click, to -1, -2 and -3, so a click that is
        // ignored or counted twice shows at once.
        EXPECT_EQ(stored("totalMoves"), -click) << "click " << click;
        seconds(1.0f);
    }
    EXPECT_GT(a.transform().position().z, -4.0f) << "driven forward, north";
}

TEST_F(GameplayScene, ABadLevelFileIsToldAndThePlayerCanGoHome) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // 40 << 20 is 41,943,040 spaces inside otherwise well-formed JSON, so this row is about sheer
    // size, as the row above is about nesting depth.
    const std::string huge = R"({"format": 1, "columns": 4, "rows": 4, "pieces": [)" + std::string(40 << 20, ' ') + "]}";
    struct Case {
        std::string text;
        std::string said; // in the message
    };
    const Case cases[] = {
        {R"({"format": 1, "columns": 4, "rows": 4, "pieces": [{"column": 0,)", "level_000.json"},
        {R"({"format": 1, "columns": "four", "rows": 4, "pieces": []})", "columns"},
        {R"({"format": 1, "rows": 4, "pieces": []})", "columns"},
        {R"({"format": 1, "columns": 40, "rows": 4, "pieces": []})", "columns"},
        {deep, "level_000.json"},
        {huge, "level_000.json"},
    };
    for (const Case& c : cases) {
        level(0, c.text);
        // Clearing the log before the load keeps the message count below to this case alone.
        logs.clear();
        open();
        EXPECT_TRUE(world.find("Canvas/LevelUnavailable")->activeInHierarchy()) << c.said;
        // The player sees the level number counted from one, so index 0 reads as Level 1.
        EXPECT_EQ(engine::ui::findText(world, "Canvas/LevelUnavailable/Box/Message")->text,
                  "Level 1 could not be loaded.");
        size_t messages = 0;
        for (const auto& line : logs.lines())
            if (line.text.find("could not be loaded") != std::string::npos) {
                ++messages;
                // The player's text stays short, while the log line has to name both the file and
                // the cause.
                EXPECT_NE(line.text.find("level_000.json"), std::string::npos) << line.text;
                EXPECT_NE(line.text.find(c.said), std::string::npos) << line.text;
            }
        EXPECT_EQ(messages, 1u) << c.said;
    }
    // The last bad level is still open here, so Home has to work with no level built.
    engine::ui::findButton(world, "Canvas/LevelUnavailable/Box/Home")->click();
    seconds(1.0f);
    EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}
