// A recorded game (odd frame durations, touches, clicks, the back action, a resize) replays headless
// to the same stored state.
#include "platform/backend/headless/runner.h"
#include "platform/backend/headless/script_recorder.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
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
        for (const Touch& t : in.touches())
            s.setInt("touches", s.getInt("touches") * 31 + int(t.phase) * 7 + int(t.position.x * 16) +
                                    int(t.deltaPosition.y * 16));
        if (in.mouseButtonDown(0)) s.setInt("clicks", s.getInt("clicks") + 1);
        s.setInt("mouse", int(in.mousePosition().x * 1000 + in.mousePosition().y));
        s.setInt("clock", int(engine().time().time * 1e6));
        s.setInt("width", int(engine().screenSize().x));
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
        rec.begin(eo.seed, eo.screenSize, *store);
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
