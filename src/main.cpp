// Entry point: reads the command line, finds the assets, picks a backend (window, browser or headless) and runs.
#include "content/game.h"
#include "levels/swipe/level.h"
#include "levels/tap/level.h"
#include "platform/backend/headless/runner.h"
#if defined(HX_BROWSER)
#include "platform/backend/web/browser_app.h"
#elif !defined(HX_HEADLESS_ONLY)
#include "platform/backend/sdl/window_app.h"
#endif
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/house_adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The defaults double as "not given" marks: an empty string, a negative screenshotAfter and a
// benchFrames of 0 all mean that the option was absent. The seed and the screen have defaults that
// are used as they stand, so each needs a flag of its own to tell a given value from the default.
struct Options {
    bool help = false;
    bool headless = false;
    std::string script;
    std::string storeDir;
    std::string assetsDir;
    std::string levelsDir;
    std::string tapLevelsDir;
    // Headless play and scripts take this 1 unless told otherwise, so their runs repeat; the
    // window and the browser use it only with seedGiven set.
    uint64_t seed = 1;
    bool seedGiven = false;
    engine::Vec2 screen{1080, 1920};
    bool screenGiven = false;
    // At the 60 frames a second of playHeadless, 12 seconds are 720 frames.
    float headlessSeconds = 12.0f;
    std::string record;
    // Zero is a valid request, a picture at once, so the mark for "none" has to be negative.
    float screenshotAfter = -1;
    std::string screenshotFile;
    std::string font;
    int benchFrames = 0;
    std::string tour;
    bool multisampling = true;
    // Kept as text once parseArgs has found that it parses; the window options take the same text.
    std::string advertFill;
};

// The whole text is one printf format: its two %s take the name and the version, and a literal
// percent sign added here must be doubled. The defaults quoted in brackets are typed by hand, so a
// change in Options (12 seconds, seed 1, 1080x1920) has to be repeated here.
void printHelp() {
    std::printf(
        "%s %s: get every plane out of the jammed lot.\n\n"
        "usage: hangarix [options]\n\n"
        "  --help                 this text\n"
        "  (no option)            play in a window\n"
        "  --headless             run without a window (fixed clock, no sound)\n"
        "  --script FILE          with --headless: play the runner script FILE and check its expectations\n"
        "  --seconds S            with --headless and no script: play S seconds of game time, then quit (12)\n"
        "  --store-dir DIR        keep the stored settings in DIR instead of the player's data directory\n"
        "  --assets DIR           read the game's data from DIR instead of the assets folder beside the\n"
        "                         executable or in the source tree\n"
        "  --levels DIR           read the swipe levels from DIR, the rest of the data from the assets\n"
        "  --tap-levels DIR       read the tap levels from DIR, the rest of the data from the assets\n"
        "  --seed N               seed of the random source (1 headless; in a window, new each game)\n"
        "  --screen WxH           screen size in pixels (headless 1080x1920); the window's size in points\n"
        "  --record FILE          in a window: write the game as a runner script that replays it exactly\n"
        "  --screenshot-after S FILE\n"
        "                         in a window: save a PNG of the window after S seconds, then quit\n"
        "  --font FILE            the font of the interface (DejaVu Sans at its system path)\n"
        "  --bench-frames N       in a window: draw N frames as fast as possible, print their timing, quit\n"
        "  --screen-tour FILE     in a window: save a screenshot and the laid-out interface of each screen\n"
        "                         the file lists (lines of SCENE PATH FILE.png), then quit\n"
        "  --no-multisampling     in a window: draw the scene without multisampling (it is off under a\n"
        "                         software renderer anyway)\n"
        "  --advert-fill FILL     in a window: how often the game's offline adverts fill: always, never or\n"
        "                         \"fail every N\" (the build settings' houseFill otherwise)\n",
        content::gameName(), content::gameVersion());
}

// Splits at the first "x" and wants a whole number filling each side: "1080x1920" gives {1080,
// 1920}, while "1080x", "x1920" and "1080x1920px" fail. The result is written only on success, so
// a refused text leaves out as it was.
bool parseSize(std::string_view s, engine::Vec2& out) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    // The end pointers matter as much as the error codes: for "10a80x1920" from_chars reads 10 and
    // reports no error, and only its stop before the "a" shows that the width is malformed.
    if (a.ec != std::errc() || b.ec != std::errc() || a.ptr != s.data() + x || b.ptr != s.data() + s.size())
        return false;
    // from_chars accepts a minus sign for an int, so negative sizes are turned away here along
    // with tiny and huge ones. The message for --screen quotes the same limits.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = {float(w), float(h)};
    return true;
}

// An empty result means that the reason is already on stderr, and main then exits with 2.
// Arguments are read left to right and a repeated option replaces its earlier value. Even --help
// only sets a flag, so a bad argument after it still ends in an error.
std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
    // Takes the index by reference and moves it onto the value, so the loop's own step then goes
    // past it. The next argument is taken whatever it looks like: "--script --headless" names a
    // script called "--headless".
    auto value = [&](int& i, const char* name) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "hangarix: %s needs a value (see --help)\n", name);
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        std::optional<std::string> v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!(v = value(i, "--script"))) return std::nullopt;
            o.script = *v;
        } else if (a == "--store-dir") {
            if (!(v = value(i, "--store-dir"))) return std::nullopt;
            o.storeDir = *v;
        } else if (a == "--assets") {
            if (!(v = value(i, "--assets"))) return std::nullopt;
            o.assetsDir = *v;
        } else if (a == "--levels") {
            if (!(v = value(i, "--levels"))) return std::nullopt;
            o.levelsDir = *v;
        } else if (a == "--tap-levels") {
            if (!(v = value(i, "--tap-levels"))) return std::nullopt;
            o.tapLevelsDir = *v;
        } else if (a == "--seed") {
            if (!(v = value(i, "--seed"))) return std::nullopt;
            auto r = std::from_chars(v->data(), v->data() + v->size(), o.seed);
            // The error code catches text without a number, a minus sign and a value too large for
            // 64 bits; the pointer check catches a tail, as in "12abc".
            if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
                std::fprintf(stderr, "hangarix: --seed needs a whole number, not %s\n", v->c_str());
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--record") {
            if (!(v = value(i, "--record"))) return std::nullopt;
            o.record = *v;
        } else if (a == "--font") {
            if (!(v = value(i, "--font"))) return std::nullopt;
            o.font = *v;
        } else if (a == "--screenshot-after") {
            if (!(v = value(i, "--screenshot-after"))) return std::nullopt;
            auto r = std::from_chars(v->data(), v->data() + v->size(), o.screenshotAfter);
            // The negated comparison is deliberate in effect: from_chars reads "nan" as a valid
            // float, and a plain "less than 0" test would let it through.
            if (r.ec != std::errc() || r.ptr != v->data() + v->size() || !(o.screenshotAfter >= 0) ||
                o.screenshotAfter > 3600) {
                std::fprintf(stderr, "hangarix: --screenshot-after needs seconds (0 to 3600), not %s\n", v->c_str());
                return std::nullopt;
            }
            // This option has two values, so the index moves on a second time: "--screenshot-after
            // 2.5 shot.png" uses up three arguments.
            if (!(v = value(i, "--screenshot-after"))) return std::nullopt;
            o.screenshotFile = *v;
        } else if (a == "--advert-fill") {
            if (!(v = value(i, "--advert-fill"))) return std::nullopt;
            std::string why;
            // Parsed only to refuse a bad rule at the command line, with the parser's reason in
            // the message; the parsed result is dropped.
            if (!engine::HouseFill::parse(*v, &why)) {
                std::fprintf(stderr, "hangarix: --advert-fill: %s, not %s\n", why.c_str(), v->c_str());
                return std::nullopt;
            }
            o.advertFill = *v;
        } else if (a == "--no-multisampling") {
            o.multisampling = false;
        } else if (a == "--bench-frames") {
            if (!(v = value(i, "--bench-frames"))) return std::nullopt;
            auto r = std::from_chars(v->data(), v->data() + v->size(), o.benchFrames);
            // Zero is refused because benchFrames 0 already stands for no benchmark.
            if (r.ec != std::errc() || r.ptr != v->data() + v->size() || o.benchFrames < 1) {
                std::fprintf(stderr, "hangarix: --bench-frames needs a number of frames, not %s\n", v->c_str());
                return std::nullopt;
            }
        } else if (a == "--screen-tour") {
            if (!(v = value(i, "--screen-tour"))) return std::nullopt;
            o.tour = *v;
        } else if (a == "--seconds") {
            if (!(v = value(i, "--seconds"))) return std::nullopt;
            auto r = std::from_chars(v->data(), v->data() + v->size(), o.headlessSeconds);
            if (r.ec != std::errc() || o.headlessSeconds < 0) {
                std::fprintf(stderr, "hangarix: --seconds needs a number of seconds, not %s\n", v->c_str());
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!(v = value(i, "--screen"))) return std::nullopt;
            if (!parseSize(*v, o.screen)) {
                std::fprintf(stderr, "hangarix: --screen needs WIDTHxHEIGHT (16 to 16384), not %s\n", v->c_str());
                return std::nullopt;
            }
            o.screenGiven = true;
        } else {
            std::fprintf(stderr, "hangarix: unknown option %s (see --help)\n", argv[i]);
            return std::nullopt;
        }
    }
    // Combinations are checked after the loop, so that "--script FILE --headless" and the reverse
    // order are both accepted.
    if (!o.script.empty() && !o.headless) {
        std::fprintf(stderr, "hangarix: --script plays headless; add --headless\n");
        return std::nullopt;
    }
    // Refused rather than silently ignored. The screenshot test includes 0, since only a negative
    // value means that none was asked for.
    if (o.headless && (!o.record.empty() || o.screenshotAfter >= 0 || o.benchFrames > 0 || !o.tour.empty())) {
        std::fprintf(stderr, "hangarix: --record, --screenshot-after, --bench-frames and --screen-tour need the window\n");
        return std::nullopt;
    }
    return o;
}

// The link /proc/self/exe leads to the running program whatever the working directory or the way
// it was started. The error-code form keeps a failed read from throwing; the empty path it yields
// makes findAssets leave this place out.
fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The assets beside the executable, else those of the source tree, unless --assets says where.
std::optional<fs::path> findAssets(const std::string& given) {
    std::vector<fs::path> candidates;
    if (!given.empty()) {
        // A given folder is the sole candidate, so a mistyped --assets ends in an error instead of
        // quietly playing with other data.
        candidates.push_back(given);
    } else {
        if (fs::path dir = executableDir(); !dir.empty()) candidates.push_back(dir / "assets");
#ifdef HX_SOURCE_ASSETS
        candidates.push_back(HX_SOURCE_ASSETS);
#endif
    }
    for (const fs::path& c : candidates) {
        std::error_code ec;
        // One of the two subfolders is enough to recognise the assets, and the first candidate
        // that has one wins. With the error code passed, a path that cannot be examined counts as
        // no match instead of throwing.
        if (fs::is_directory(c / "audio", ec) || fs::is_directory(c / "levels", ec)) return c;
    }
    std::string looked;
    for (const fs::path& c : candidates) looked += "\n  " + c.string();
    std::fprintf(stderr, "hangarix: cannot find the game's assets; looked in:%s\n(use --assets DIR)\n",
                 looked.c_str());
    return std::nullopt;
}

// The asset folders the command line reads from elsewhere.
std::vector<engine::AssetMount> assetMounts(const Options& o) {
    std::vector<engine::AssetMount> mounts;
    // Each mount pairs a folder name within the assets with the directory to read in its place;
    // with neither option given the list stays empty.
    if (!o.levelsDir.empty()) mounts.push_back({std::string(content::kSwipeLevelFolder), o.levelsDir});
    if (!o.tapLevelsDir.empty()) mounts.push_back({std::string(content::kTapLevelFolder), o.tapLevelsDir});
    return mounts;
}

// Sets up the assets, the mounts and the settings before installing the game, so that they are in
// place for whatever it reads, then loads scene 0 and steps it. The result is 0 whether the time
// ran out or the game asked to quit.
int playHeadless(const Options& o, const fs::path& assets) {
    engine::Engine::Options eo;
    eo.seed = o.seed;
    eo.screenSize = o.screen;
    engine::Engine engine(eo);
    engine.setAssetsDirectory(assets);
    engine.mountAssets(assetMounts(o));
    // The settings and the analytics events share this directory, so --store-dir moves both.
    fs::path dataDir = o.storeDir.empty() ? engine::defaultDataDirectory() : fs::path(o.storeDir);
    auto store = std::make_shared<engine::SettingsStore>(dataDir);
    engine.setSettings(store);
    content::installGame(engine);
    // A real run keeps its analytics events in the player's data directory; scripts only record them.
    engine::analytics(engine).setBackend(std::make_unique<engine::FileAnalytics>(dataDir));
    engine.scenes().loadNow(0);
    // The fraction is cut off: 0.99 seconds are 59.4 frames and play as 59, and 0 seconds play
    // none.
    const int frames = int(o.headlessSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        // Each step is a fixed sixtieth of a second of game time, whatever the real time taken, so
        // the loop need not wait for a clock.
        engine.frame(1.0f / 60.0f);
        auto* device = engine.recordingDevice();
        // Checked after the frame, so the frame that asks to quit is still played whole. Without a
        // recording device the loop simply runs its full count.
        if (device && device->quitRequested) break;
    }
    engine::log::info("headless play ended in scene " + engine.scenes().activeScene().name);
    store->flush();
    return 0;
}

} // namespace

// Returns 2 for a bad command line or missing assets, 0 after the help text, and otherwise what
// the chosen way of running returns. Help comes before the search for assets, so it works without
// them.
int main(int argc, char** argv) {
    auto options = parseArgs(argc, argv);
    if (!options) return 2;
    if (options->help) {
        printHelp();
        return 0;
    }
    auto assets = findAssets(options->assetsDir);
    if (!assets) return 2;

    // Must be tested before plain headless play: parseArgs lets a script through only with
    // --headless, so the other order would never reach the runner.
    if (!options->script.empty()) {
        engine::headless::RunnerOptions ro;
        ro.script = options->script;
        ro.storeDir = options->storeDir;
        ro.assetsDir = *assets;
        ro.mounts = assetMounts(*options);
        ro.seed = options->seed;
        ro.screen = options->screen;
        return engine::headless::runScript(ro, content::installGame, std::cout, std::cerr);
    }
    if (options->headless) return playHeadless(*options, *assets);

#if defined(HX_BROWSER)
    engine::web::BrowserOptions bo;
    bo.assetsDir = *assets;
    // The cast comes before the shift so that no high bits are lost: 32 random bits moved up by 20
    // need 52. The shift binds tighter than the xor, which then mixes the time into the lower
    // bits.
    bo.seed = options->seedGiven ? options->seed : uint64_t(std::random_device{}()) << 20 ^ uint64_t(std::time(nullptr));
    return engine::web::runBrowser(bo, content::installGame);
#elif defined(HX_HEADLESS_ONLY)
    // Reached only without --headless, as both headless paths have returned by now.
    std::fprintf(stderr, "hangarix: this build plays headless only (add --headless)\n");
    return 2;
#else
    engine::sdl::WindowOptions wo;
    wo.assetsDir = *assets;
    wo.mounts = assetMounts(*options);
    wo.storeDir = options->storeDir;
    wo.fontFile = options->font;
    wo.recordFile = options->record;
    wo.screenshotAfter = options->screenshotAfter;
    wo.screenshotFile = options->screenshotFile;
    wo.benchFrames = options->benchFrames;
    wo.tourFile = options->tour;
    wo.multisampling = options->multisampling;
    wo.advertFill = options->advertFill;
    // A new game each time, unless a seed is asked for; a recording keeps the one it used.
    wo.seed = options->seedGiven ? options->seed : uint64_t(std::random_device{}()) << 20 ^ uint64_t(std::time(nullptr));
    // The default of 1080x1920 is meant for headless play; without --screen the window keeps the
    // size that WindowOptions starts with.
    if (options->screenGiven) wo.windowSize = options->screen;
    return engine::sdl::runWindow(wo, content::installGame);
#endif
}
