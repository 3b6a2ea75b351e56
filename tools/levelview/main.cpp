// levelview: shows one swipe level in the game's own scene (scenery, camera, buttons), untouched; or,
// with --tap N, tap level N in the tap scene, where --taxi S sends every plane off after S seconds and
// --hint S presses the hint after S seconds.
// --swipe S I forward|backward swipes piece I (Lot/CarI) of a swipe level S seconds after the start, as a
// finger would (repeat it for more swipes), to look at what a drive shows: bubbles, the barrier.
//   levelview [--level N | --busiest | --tap N [--taxi S] [--hint S]] [--swipe S I forward|backward]...
//             [--screenshot-after S FILE] [--bench-frames N] [--no-multisampling] [--screen WxH]
// N is the 0-based level index, as the game stores it and the level files are named (level_00N.json).
// The busiest level is the one with the most to draw (pieces, blockers and walkers).
#include "content/scenes.h"
#include "levels/swipe/level.h"
#include "platform/core/world.h"
#include "swipe/movable.h"
#include "tapmode/level_manager.h"
#include "tapmode/plane_controller.h"
#include "platform/backend/sdl/window_app.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "platform/standard_systems.h"
#include "store/keys.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

int busiestLevel(const std::string& dir) {
    int best = 0, bestScore = -1;
    for (int i = 0; i < content::swipe_limits::kLevelCount; ++i) {
        auto load = content::loadSwipeLevelFile(dir + "/" + content::swipeLevelFileName(i));
        if (!load.ok()) continue;
        const content::SwipeLevel& l = *load.level;
        int score = int(l.pieces.size()) * 4 + int(l.obstacles.size() + l.hurdles.size()) +
                    int(l.pedestrians.size()) * 3 + l.columns * l.rows / 4;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// Sends every plane of the level off at once, a while after the scene starts.
class TaxiAll : public engine::Component {
    HX_COMPONENT(TaxiAll)
public:
    float after = 0;
    void start() override {
        invoke("taxi", after, [this] {
            for (tapmode::PlaneController* p : engine().world().findObjectsOfType<tapmode::PlaneController>()) p->MovePlane();
        });
    }
};

struct TimedSwipe {
    float at = 0;
    int piece = 0;
    bool backward = false;
};

// Plays the --swipe list on the swipe level's pieces.
class SwipeAtTimes : public engine::Component {
    HX_COMPONENT(SwipeAtTimes)
public:
    std::vector<TimedSwipe> swipes;
    void start() override {
        for (const TimedSwipe& s : swipes)
            invoke("swipe", s.at, [this, s] {
                for (Game::Movable* m : engine().world().findObjectsOfType<Game::Movable>())
                    if (m->object().name() == "Car" + std::to_string(s.piece))
                        m->HandleSwipe(m->transform().forward() * (s.backward ? -1.0f : 1.0f));
            });
    }
};

// Presses the tap scene's hint a while after the scene starts.
class HintAfter : public engine::Component {
    HX_COMPONENT(HintAfter)
public:
    float after = 0;
    void start() override {
        invoke("hint", after, [] {
            if (tapmode::LevelManager* manager = tapmode::LevelManager::instance.get()) manager->OnPressHintPowerUp();
        });
    }
};

// A whole number and nothing else, or nothing.
std::optional<int> wholeNumber(const std::string& s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    engine::sdl::WindowOptions wo;
    wo.assetsDir = HX_SOURCE_ASSETS;
    wo.storeDir = "/tmp/hangarix-levelview";
    int level = 0;
    bool busiest = false;
    int tapLevel = -1;
    float taxiAfter = -1;
    std::vector<TimedSwipe> swipes;
    float hintAfter = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "levelview: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--level") {
            const std::string v = next();
            std::optional<int> n = wholeNumber(v);
            if (!n || *n < 0 || *n >= content::swipe_limits::kLevelCount) {
                std::fprintf(stderr, "levelview: --level takes a 0-based level index, 0 to %d (the file level_000.json "
                                     "is index 0), not \"%s\"\n",
                             content::swipe_limits::kLevelCount - 1, v.c_str());
                return 2;
            }
            level = *n;
        } else if (a == "--busiest") busiest = true;
        else if (a == "--tap") {
            const std::string v = next();
            std::optional<int> n = wholeNumber(v);
            if (!n || *n < 0) {
                std::fprintf(stderr, "levelview: --tap takes a 0-based tap level index, not \"%s\"\n", v.c_str());
                return 2;
            }
            tapLevel = *n;
        } else if (a == "--taxi") taxiAfter = std::stof(next());
        else if (a == "--swipe") {
            TimedSwipe t;
            t.at = std::stof(next());
            t.piece = std::stoi(next());
            t.backward = next() == "backward";
            swipes.push_back(t);
        }
        else if (a == "--hint") hintAfter = std::stof(next());
        else if (a == "--screenshot-after") {
            wo.screenshotAfter = std::stof(next());
            wo.screenshotFile = next();
        } else if (a == "--bench-frames") wo.benchFrames = std::stoi(next());
        else if (a == "--no-multisampling") wo.multisampling = false;
        else if (a == "--store-dir") wo.storeDir = next();
        else if (a == "--screen") {
            std::string s = next();
            size_t x = s.find('x');
            wo.windowSize = {std::stof(s.substr(0, x)), std::stof(s.substr(x + 1))};
        } else {
            std::fprintf(stderr, "usage: levelview [--level N | --busiest | --tap N [--taxi S] [--hint S]] "
                                 "[--swipe S I forward|backward]... [--screenshot-after S FILE] "
                                 "[--bench-frames N] [--no-multisampling] [--screen WxH] [--store-dir DIR]\n");
            return 2;
        }
    }
    if (tapLevel >= 0) {
        std::fprintf(stderr, "levelview: tap level index %d (shown as level %d)\n", tapLevel, tapLevel + 1);
        return engine::sdl::runWindow(wo, [tapLevel, taxiAfter, hintAfter](engine::Engine& e) {
            engine::installStandardSystems(e);
            e.settings().setInt(store::keys::levelNo.name, tapLevel);
            e.scenes().addScene("TapMode", [taxiAfter, hintAfter](engine::Engine& engine) {
                content::buildTapMode(engine);
                if (taxiAfter >= 0) engine.world().createObject("Taxi").addComponent<TaxiAll>().after = taxiAfter;
                if (hintAfter >= 0) engine.world().createObject("Hint").addComponent<HintAfter>().after = hintAfter;
            });
        });
    }
    const std::string levels = std::string(HX_SOURCE_ASSETS) + "/levels/swipe";
    if (busiest) level = busiestLevel(levels);
    auto load = content::loadSwipeLevelFile(levels + "/" + content::swipeLevelFileName(level));
    if (!load.ok()) {
        std::fprintf(stderr, "levelview: %s\n", load.error.c_str());
        return 2;
    }
    const content::SwipeLevel data = *load.level;
    std::fprintf(stderr, "levelview: level index %d (shown in the game as level %d), %zu pieces, %zu blockers, "
                         "%zu walkers\n",
                 level, level + 1, data.pieces.size(),
                 data.obstacles.size() + data.hurdles.size(), data.pedestrians.size());
    return engine::sdl::runWindow(wo, [level, swipes](engine::Engine& e) {
        engine::installStandardSystems(e);
        e.settings().setInt(store::keys::CurrentLevel.name, level);
        e.scenes().addScene("GamePlay", [swipes](engine::Engine& engine) {
            content::buildGamePlay(engine);
            if (!swipes.empty()) engine.world().createObject("Swipes").addComponent<SwipeAtTimes>().swipes = swipes;
        });
    });
}
