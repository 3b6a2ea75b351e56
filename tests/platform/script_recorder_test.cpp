// A recorded game (odd frame durations, touches, clicks, the back action, a resize, the device's date)
// replays headless to the same stored state.
#include "platform/backend/headless/bounded_play_recording.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/headless/script_recorder.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Folds everything that reaches the game into stored values, so any difference in the replay shows.
class Witness : public Component {
    HX_COMPONENT(Witness)
public:
    void start() override {
        SettingsStore& s = engine().settings();
        s.setInt("rolled", engine().random().rangeInt(0, 1 << 30));
        engine().backRequested().subscribe(*this, [this] {
            SettingsStore& st = engine().settings();
            st.setInt("backs", st.getInt("backs") + 1);
        });
    }
    void update() override {
        SettingsStore& s = engine().settings();
        Input& in = engine().input();
        // Folded with unsigned arithmetic, which wraps instead of overflowing on long games.
        for (const Touch& t : in.touches())
            s.setInt("touches", int32_t(uint32_t(s.getInt("touches")) * 31u + uint32_t(int(t.phase) * 7) +
                                        uint32_t(int(t.position.x * 16)) + uint32_t(int(t.deltaPosition.y * 16))));
        if (in.mouseButtonDown(0)) s.setInt("clicks", s.getInt("clicks") + 1);
        s.setInt("mouse", int(in.mousePosition().x * 1000 + in.mousePosition().y));
        s.setInt("clock", int(engine().time().time * 1e6));
        s.setInt("width", int(engine().screenSize().x));
        const WallClock wall = engine().device().wallClock();
        s.setInt("day", int(wall.localDay()));
        s.setInt("toMidnight", int(wall.secondsToLocalMidnight()));
        s.setString("last", "frame " + std::to_string(engine().time().frameCount));
    }
};

void setup(Engine& e) {
    e.scenes().addScene("Only", [](Engine& en) { en.world().createObject("W").addComponent<Witness>(); });
}

} // namespace

TEST(ScriptRecorder, RecordedGameReplaysToTheSameStore) {
    support::TempDir dir;
    std::stringstream script;
    ScriptRecorder rec(script);

    auto store = std::make_shared<SettingsStore>(dir / "played");
    store->setInt("start", 7);
    store->setString("name", "has spaces # and a hash");
    store->setInt("a key", -3);
    Engine::Options eo;
    eo.seed = 991;
    eo.screenSize = {540, 960};
    {
        Engine game(eo);
        game.setSettings(store);
        setup(game);
        // Two hours ahead of UTC, late in the evening: the replay must count the same day.
        const WallClock wall{RecordingDevice::kDefaultClock + 13 * 3600, 2 * 3600};
        game.recordingDevice()->clock = wall;
        rec.begin(eo.seed, eo.screenSize, *store, nullptr, &wall);
        game.scenes().loadNow(0);
        const float durations[] = {0.0166f, 0.0171234f, 0.0333f, 0.0049f, 0.41f};
        for (int f = 0; f < 40; ++f) {
            Input& in = game.input();
            auto touch = [&](int id, TouchPhase ph, Vec2 p) {
                rec.touch(id, ph, p);
                in.pushTouch(id, ph, p);
            };
            if (f == 3) touch(0, TouchPhase::Began, {100.25f, 200.5f});
            if (f == 4) touch(0, TouchPhase::Moved, {131.0f / 3.0f, 250.1f});
            if (f == 5) {
                // Two reports of one finger in a frame: the second waits for the next frame.
                touch(0, TouchPhase::Moved, {140.7f, 260.3f});
                touch(0, TouchPhase::Ended, {140.7f, 260.3f});
            }
            if (f == 9 || f == 10) {
                // A click within one frame: down and up arrive together.
                rec.mouseMove({12.3f, 45.6f});
                in.pushMouseMove({12.3f, 45.6f});
                rec.mouseButton(0, true);
                in.pushMouseButton(0, true);
                rec.mouseButton(0, false);
                in.pushMouseButton(0, false);
            }
            if (f == 20) {
                rec.back();
                game.requestBack();
            }
            if (f == 25) {
                rec.screen({600, 1000});
                game.setScreenSize({600, 1000});
            }
            float dt = durations[f % 5];
            rec.frame(dt);
            game.frame(dt);
        }
    }
    store->flush();
    ASSERT_EQ(store->getInt("clicks"), 2);
    ASSERT_EQ(store->getInt("backs"), 1);

    // The replay starts from a store holding other values: the recording brings its own.
    std::ofstream(dir / "game.hxs") << script.str();
    {
        SettingsStore other(dir / "replayed");
        other.setInt("stale", 1);
        other.flush();
    }
    engine::headless::RunnerOptions ro;
    ro.script = dir / "game.hxs";
    ro.storeDir = dir / "replayed";
    std::ostringstream out, err;
    ASSERT_EQ(engine::headless::runScript(ro, setup, out, err), 0) << err.str() << "\n" << script.str();
    SettingsStore replayed(dir / "replayed");
    EXPECT_EQ(replayed.entries(), store->entries()) << script.str();
}

TEST(ScriptRecorder, ValuesThatCannotBeWrittenAreLeftOutWithAWarning) {
    SettingsStore store;
    store.setString("quoted", "say \"hi\"");
    store.setInt("plain", 1);
    std::stringstream script;
    ScriptRecorder rec(script);
    log::Capture capture;
    rec.begin(1, {100, 200}, store);
    EXPECT_EQ(script.str().find("quoted"), std::string::npos);
    EXPECT_NE(script.str().find("store plain 1\n"), std::string::npos);
    EXPECT_TRUE(capture.contains("leaves out the stored value \"quoted\""));
}

// The play kept in memory for problem reports: past its cap it starts over at the next scene change,
// and what it holds then (stored settings, a fresh seed, the clock with a slowed time scale and the
// physics step's carry) replays to the same store as the game played on.
TEST(ScriptRecorder, BoundedPlayStartsOverAtASceneChangeAndStillReplays) {
    support::TempDir dir;
    auto store = std::make_shared<SettingsStore>(dir / "played");
    Engine::Options eo;
    eo.seed = 5;
    eo.screenSize = {540, 960};
    std::string script;
    {
        Engine game(eo);
        game.setSettings(store);
        setup(game);
        auto owned = std::make_unique<BoundedPlayRecording>(600);
        BoundedPlayRecording& play = *owned;
        game.addSystem(std::move(owned));
        play.recorder().begin(eo.seed, eo.screenSize, *store);
        game.scenes().loadNow(0);
        EXPECT_EQ(play.rollovers(), 0) << "the first scene fits in any cap";
        const float durations[] = {0.0166f, 0.0171234f, 0.0333f, 0.0049f};
        for (int f = 0; f < 60; ++f) {
            if (f % 7 == 3 || f % 7 == 4) {
                const Vec2 p{10.5f + float(f), 300.25f};
                const TouchPhase phase = f % 7 == 3 ? TouchPhase::Began : TouchPhase::Ended;
                play.recorder().touch(0, phase, p);
                game.input().pushTouch(0, phase, p);
            }
            if (f == 10) game.time().timeScale = 0.5f;
            if (f == 30) game.scenes().loadScene(0);
            const float dt = durations[f % 4];
            play.recorder().frame(dt);
            game.frame(dt);
        }
        EXPECT_EQ(play.rollovers(), 1);
        script = play.script();
    }
    store->flush();
    ASSERT_EQ(script.find("seed 5\n"), std::string::npos) << "it did not start over:\n" << script;
    ASSERT_NE(script.find("clock 0.5 "), std::string::npos) << script;

    support::writeFileBytes(dir / "report.hxs", script);
    engine::headless::RunnerOptions ro;
    ro.script = dir / "report.hxs";
    ro.storeDir = dir / "replayed";
    std::ostringstream out, err;
    ASSERT_EQ(engine::headless::runScript(ro, setup, out, err), 0) << err.str() << "\n" << script;
    SettingsStore replayed(dir / "replayed");
    EXPECT_EQ(replayed.entries(), store->entries()) << script;
}
