/*
 * Runs the game on the desktop, from starting SDL and opening the fonts, window and renderer to
 * the frame loop and the final save. Each turn polls input through Feed, which hands every event
 * to the recorders and then the engine; after that it records the step, advances the engine,
 * collects the scene and interface, draws and swaps. Recorders and engine get the same dt and the
 * same order of events, so a recording describes the steps the game really took. The engine lives
 * in an inner scope and is destroyed before the settings are flushed for the last time.
 */
#include "platform/backend/sdl/window_app.h"

#include "platform/backend/gl/renderer.h"
#include "platform/backend/headless/bounded_play_recording.h"
#include "platform/backend/headless/script_recorder.h"
#include "platform/backend/sdl/openal_audio.h"
#include "platform/backend/sdl/screen_tour.h"
#include "platform/backend/sdl/sdl_device.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/ttf_glyph_rasterizer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_system.h"
#include "platform/render/frame_collector.h"
#include "platform/render/interface_collector.h"
#include "platform/services/settings_store.h"
#include "platform/ui/save_failure_notice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace engine::sdl {
namespace {

constexpr int kNoDisplay = 3;
constexpr int kMissing = 2;

// Input goes to the engine, to the play kept in memory (for problem reports) and to the recording
// file when there is one.
class Feed : public InputFeed {
public:
    // Feed owns none of its targets, so all of them must outlive it. The recorder may be null,
    // meaning no recording file; the memory recorder must exist.
    Feed(Engine& engine, ScriptRecorder& memory, ScriptRecorder* recorder)
        : engine_(&engine), memory_(&memory), recorder_(recorder) {}
    // Must run before the recorder is destroyed, or the next input event would go through a
    // dangling pointer. Recording in memory carries on.
    void stopRecording() { recorder_ = nullptr; }
    void touch(int id, TouchPhase phase, Vec2 p) override {
        memory_->touch(id, phase, p);
        if (recorder_) recorder_->touch(id, phase, p);
        engine_->input().pushTouch(id, phase, p);
    }
    void mouseMove(Vec2 p) override {
        memory_->mouseMove(p);
        if (recorder_) recorder_->mouseMove(p);
        engine_->input().pushMouseMove(p);
    }
    void mouseButton(int button, bool down) override {
        memory_->mouseButton(button, down);
        if (recorder_) recorder_->mouseButton(button, down);
        engine_->input().pushMouseButton(button, down);
    }
    // Unlike touches and mouse events, back is asked of the engine directly and not pushed into
    // its input.
    void back() override {
        memory_->back();
        if (recorder_) recorder_->back();
        engine_->requestBack();
    }

private:
    Engine* engine_;
    ScriptRecorder* memory_;
    ScriptRecorder* recorder_;
};

double seconds(Uint64 ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// The stamp is only exact to the second, so further shots within the same second get -2, -3 and so
// on instead of overwriting the first. Directory errors are not reported here; they show up when
// the file is written.
fs::path screenshotPath(const fs::path& dataDir) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path dir = dataDir / "screenshots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path file = dir / (std::string("hangarix-") + stamp + ".png");
    for (int n = 2; fs::exists(file, ec); ++n) file = dir / (std::string("hangarix-") + stamp + "-" + std::to_string(n) + ".png");
    return file;
}

void saveScreenshot(const gl::Renderer& renderer, Vec2 size, const fs::path& file) {
    if (std::string e = writePng(file, renderer.readPixels(size)); !e.empty())
        log::error("screenshot not saved: " + e);
    else
        log::info("screenshot saved to " + file.string());
}

// Sleeps until `deadline` on the performance clock: coarse sleep, then a short spin.
void waitUntil(Uint64 deadline) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Tested before the subtraction below: the ticks are unsigned, and a deadline already
        // passed would wrap to a huge wait.
        if (now >= deadline) return;
        double left = double(deadline - now) / double(freq);
        // Stops about a millisecond early because SDL_Delay may oversleep. With 10.5 ms left it
        // asks for 9 ms; at 2 ms or less the loop just spins on the counter.
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
    }
}

struct Timing {
    std::vector<double> frames; // seconds of work per frame (events, update, draw, swap)
    double collecting = 0;      // seconds spent taking the frames from the world, in all
    // Seconds from entering runWindow until the first frame has been swapped and finished.
    double firstFrameSinceStart = 0;
};

void printTiming(const Timing& t) {
    std::vector<double> sorted = t.frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double f : sorted) sum += f;
    // Takes the value at index q times the count, rounded down and held to the last element. With
    // 10 frames p50 reads index 5 and p95 index 9, the slowest.
    auto pick = [&](double q) { return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
    // Turns a total in seconds into a mean in milliseconds: 2 s over 100 frames gives 2 * 10 = 20
    // ms. No frames gives 0 instead of a division by zero.
    const double perFrame = sorted.empty() ? 0.0 : 1000.0 / double(sorted.size());
    std::printf("frames %zu first-frame-ms %.3f mean-ms %.3f p50-ms %.3f p95-ms %.3f max-ms %.3f collect-ms %.3f\n",
                sorted.size(), t.firstFrameSinceStart * 1000.0, sum * perFrame, pick(0.5) * 1000.0, pick(0.95) * 1000.0,
                sorted.empty() ? 0.0 : sorted.back() * 1000.0, t.collecting * perFrame);
    std::fflush(stdout);
}

} // namespace

fs::path defaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
fs::path displayFontFile() { return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"; }
fs::path iconFontFile() { return "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"; }

int runWindow(const WindowOptions& options, const std::function<void(Engine&)>& setup) {
    const auto processStart = std::chrono::steady_clock::now();
    std::string error;
    // Set before any video start-up so that it takes effect. High-DPI drawing stays allowed, so
    // window size and pixel size can differ; the code below works with pixelSize.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Video is not requested here, so a failure of SDL itself returns kMissing, while a missing
    // display is found separately and returns kNoDisplay.
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "hangarix: cannot start SDL: %s\n", SDL_GetError());
        return kMissing;
    }
    // Quits SDL on every return from here on. Declared ahead of the window and renderer, it is
    // destroyed after them, since locals go in reverse order.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;
    if (!videoAvailable(error)) {
        std::fprintf(stderr, "hangarix: %s\n", error.c_str());
        return kNoDisplay;
    }
    // The font is checked before the window opens, so a missing one costs no flicker.
    auto glyphs = TtfGlyphRasterizer::open(options.fontFile.empty() ? defaultFontFile() : options.fontFile, error);
    if (!glyphs) {
        std::fprintf(stderr, "hangarix: %s\n", error.c_str());
        return kMissing;
    }
    // Titles and buttons in a rounded display face, pictures from the icon font: both Debian packages.
    auto display = TtfGlyphRasterizer::open(displayFontFile(), {},
                                            "install Quicksand (Debian: apt-get install fonts-quicksand)", error);
    // Tried only if the display face opened, so that error still holds the message of the first
    // failure.
    auto icons = display ? TtfGlyphRasterizer::open(iconFontFile(), {},
                                                    "install the Material Design icon font (Debian: apt-get install "
                                                    "fonts-material-design-icons-iconfont)",
                                                    error)
                         : nullptr;
    if (!display || !icons) {
        std::fprintf(stderr, "hangarix: %s\n", error.c_str());
        return kMissing;
    }
    WindowSettings ws;
    ws.size = options.windowSize;
    // Benchmarks turn vsync off; otherwise the display's refresh rate would limit the measured
    // times.
    ws.vsync = options.benchFrames <= 0;
    auto window = Window::open(ws, error);
    if (!window) {
        std::fprintf(stderr, "hangarix: %s\n", error.c_str());
        return kNoDisplay;
    }
    // The window's context is current: the renderer draws into it.
    auto renderer = gl::Renderer::create(window->gles(), *glyphs, options.assetsDir, error);
    if (!renderer) {
        std::fprintf(stderr, "hangarix: the renderer cannot start: %s\n", error.c_str());
        return kMissing;
    }
    renderer->setMultisampling(options.multisampling);
    renderer->setFace(1, *display);
    renderer->setFace(2, *icons);

    ScreenTour tour;
    const bool touring = !options.tourFile.empty();
    if (touring && !ScreenTour::load(options.tourFile, tour, error)) {
        std::fprintf(stderr, "hangarix: %s\n", error.c_str());
        return kMissing;
    }

    std::ofstream recordFile;
    // Declared after the stream it writes to, so it is destroyed first.
    std::optional<ScriptRecorder> recorder;
    if (!options.recordFile.empty()) {
        recordFile.open(options.recordFile, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "hangarix: cannot write the recording %s\n", options.recordFile.string().c_str());
            return kMissing;
        }
        recorder.emplace(recordFile);
    }

    const fs::path dataDir = options.storeDir.empty() ? defaultDataDirectory() : options.storeDir;
    // Shared with the engine but also held here, so the store is still alive for the flush after
    // the engine is gone.
    auto store = std::make_shared<SettingsStore>(dataDir);
    Vec2 screen = window->pixelSize();
    {
        Engine::Options eo;
        eo.seed = options.seed;
        eo.screenSize = screen;
        Engine engine(eo);
        engine.setAssetsDirectory(options.assetsDir);
        engine.mountAssets(options.mounts);
        engine.setSettings(store);
        auto device = std::make_unique<SdlDevice>(window->handle());
        // Taken before the move: ownership changes hands but the object stays put, so the
        // reference holds as long as the engine keeps this device.
        SdlDevice& dev = *device;
        engine.setDevice(std::move(device));
        // Runs once assets, settings and device are in place, and before scene 0 loads.
        if (setup) setup(engine);
        engine.system<ui::SaveFailureNotice>();
        // Read once so that both recordings start from the same time. They begin before the first
        // scene loads, with the settings as they stand at that point.
        const WallClock clock = engine.device().wallClock();
        if (recorder) recorder->begin(options.seed, screen, *store, nullptr, &clock);
        auto playMemory = std::make_unique<BoundedPlayRecording>();
        ScriptRecorder& memory = playMemory->recorder();
        memory.begin(options.seed, screen, *store, nullptr, &clock);
        engine.addSystem(std::move(playMemory));
        engine.scenes().loadNow(0);

        Feed feed(engine, memory, recorder ? &*recorder : nullptr);
        EventPump pump(*window);
        pump.setInterfaceTest([&engine](Vec2 p) { return engine.input().isScreenPointOverUI(p); });
        render::RenderFrame sceneFrame;
        render::InterfaceFrame interfaceFrame;
        Timing timing;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        const Uint64 firstFrame = last;
        bool firstDrawn = false;
        bool screenshotTaken = false;
        // The first turn has no earlier frame to measure, so it steps by a nominal sixtieth of a
        // second.
        float dt = 1.0f / 60.0f;
        for (;;) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            WindowEvents ev = pump.poll(feed);
            if (ev.quit) break;
            if (ev.focusLost) store->flush();
            if (ev.resized) {
                Vec2 now = window->pixelSize();
                // Sizes below one pixel, as a minimised window may report, are ignored, and so is
                // a resize that changes nothing. The recorders note the new size before the frame
                // that first uses it.
                if (now.x >= 1 && now.y >= 1 && !(now == screen)) {
                    screen = now;
                    memory.screen(screen);
                    if (recorder) recorder->screen(screen);
                    engine.setScreenSize(screen);
                }
            }
            // Written after this turn's input and before the engine steps, so the recording places
            // each event ahead of the frame that sees it.
            memory.frame(dt);
            if (recorder) recorder->frame(dt);
            engine.frame(dt);
            // The game itself asked to quit during the step; that last frame is not drawn.
            if (dev.quitRequested()) break;
            const Uint64 collectStart = SDL_GetPerformanceCounter();
            render::collectFrame(engine, screen, sceneFrame);
            render::collectInterface(engine, screen, interfaceFrame);
            if (options.benchFrames > 0) timing.collecting += seconds(SDL_GetPerformanceCounter() - collectStart);
            renderer->draw(sceneFrame, interfaceFrame, screen);

            if (ev.screenshot) saveScreenshot(*renderer, screen, screenshotPath(dataDir));
            // Real time since just before the loop, not the sum of the steps. A screenshotAfter of
            // 0 therefore takes the first frame, and the default of -1 never triggers.
            const double played = seconds(SDL_GetPerformanceCounter() - firstFrame);
            bool timedShot = options.screenshotAfter >= 0 && !screenshotTaken && played >= options.screenshotAfter;
            if (timedShot) {
                saveScreenshot(*renderer, screen, options.screenshotFile);
                screenshotTaken = true;
            }
            // Both kinds of screenshot are read before this, because a window's back buffer has
            // undefined contents after a swap.
            window->swap();
            if (!firstDrawn) {
                renderer->finish();
                firstDrawn = true;
                timing.firstFrameSinceStart =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
                // The start-up benchmark waits for this line.
                if (options.benchFrames > 0) {
                    std::printf("first frame drawn\n");
                    std::fflush(stdout);
                }
                // The sound device opens once the first frame is up: the splash plays no sound, and
                // opening a device can take a while.
                if (AudioSystem* audio = engine.findSystem<AudioSystem>()) audio->setBackend(openAudio());
            }
            if (timedShot) break;
            if (touring && !tour.afterFrame(engine, *renderer, screen)) break;
            if (recorder && !recorder->good()) {
                log::error("the recording could not be written (disk full?); recording stops");
                // The feed drops its pointer before the recorder is destroyed on the next line.
                // The game plays on without the file.
                feed.stopRecording();
                recorder.reset();
            }

            if (touring) {
                // A tour steps at the fixed rate as fast as it can, so its pictures are the same each run.
                dt = 1.0f / 60.0f;
                // Skips the pacing and the dt measurement below. The variable last goes stale, but
                // a tour never reads it.
                continue;
            }
            if (options.benchFrames > 0) {
                // Covers the whole turn from polling to swap. No wait is included, since
                // benchmarks skip the pacing branch.
                timing.frames.push_back(seconds(SDL_GetPerformanceCounter() - frameStart));
                if (int(timing.frames.size()) >= options.benchFrames) break;
            } else {
                // The game's frame rate (60 unless it asks otherwise); vsync may already have waited.
                int fps = dev.targetFrameRate() > 0 ? dev.targetFrameRate() : 60;
                // The deadline counts from the start of the frame, so work is part of the budget:
                // at 60 fps a turn that took 5 ms waits about 11.7 ms more, and one that took over
                // 16.7 ms does not wait.
                waitUntil(frameStart + Uint64(double(freq) / fps));
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // Measures from the previous reading to this one, work and waiting together, and
            // becomes the step of the next turn.
            dt = float(seconds(now - last));
            last = now;
        }
        if (options.benchFrames > 0) printTiming(timing);
        log::info("the game closes; saving the stored settings");
    }
    // The engine has been destroyed by now, so anything its teardown put in the store is saved
    // too.
    store->flush();
    if (recordFile.is_open()) {
        recordFile.close();
        // Checked after close, which writes out what is still buffered. Stream errors stick, so a
        // recording that broke off during play is reported here as well; the status stays 0 either
        // way.
        if (recordFile.fail()) log::error("the recording " + options.recordFile.string() + " is incomplete");
        else log::info("recorded the game to " + options.recordFile.string());
    }
    return 0;
}

} // namespace engine::sdl
