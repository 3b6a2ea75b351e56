#include "platform/backend/web/browser_app.h"

#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/openal_audio.h"
#include "platform/backend/web/browser_device.h"
#include "platform/backend/web/browser_input.h"
#include "platform/backend/web/browser_storage.h"
#include "platform/backend/web/stb_glyph_rasterizer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_system.h"
#include "platform/render/frame_collector.h"
#include "platform/render/interface_collector.h"
#include "platform/services/house_adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/settings_store.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace engine::web {

namespace {

constexpr int kMissing = 2;
constexpr int kNoWebGl = 3;
// A frame after the tab slept (no animation frames while hidden) plays at most this much time.
constexpr double kLongestFrame = 0.25;
// A page can be closed or killed without notice (phones drop background tabs), so changed settings
// are saved this often instead of only when the game asks or the page hides.
constexpr double kAutosaveSeconds = 1.0;

EM_JS(void, hx_page_failed, (const char* message), { Module.hxPage.failed(UTF8ToString(message)); });
EM_JS(void, hx_page_scene, (const char* name), { Module.hxPage.scene(UTF8ToString(name)); });
EM_JS(void, hx_page_first_frame, (), { Module.hxPage.firstFrame(); });
EM_JS(void, hx_page_engine, (void* engine), { Module.hxPage.engine = engine; });
EM_JS(int, hx_take_back_presses, (), {
    var n = Module.hxPage.backPresses;
    Module.hxPage.backPresses = 0;
    return n;
});

// What lives while the page runs; the browser calls frame() on every animation frame.
struct BrowserGame {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<StbGlyphRasterizer> glyphs;
    std::unique_ptr<StbGlyphRasterizer> display;
    std::unique_ptr<StbGlyphRasterizer> icons;
    std::unique_ptr<gl::Renderer> renderer;
    std::shared_ptr<SettingsStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<BrowserInput> input;
    render::RenderFrame sceneFrame;
    render::InterfaceFrame interfaceFrame;
    Vec2 screen;
    double last = 0;
    double lastSave = 0;
    bool firstDrawn = false;
    std::string scene;

    // The canvas's drawing buffer follows its size on the page times the device pixel ratio.
    Vec2 followCanvasSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int w = std::max(1, int(std::lround(cssW * ratio)));
        const int h = std::max(1, int(std::lround(cssH * ratio)));
        int nowW = 0, nowH = 0;
        emscripten_get_canvas_element_size("#canvas", &nowW, &nowH);
        if (nowW != w || nowH != h) emscripten_set_canvas_element_size("#canvas", w, h);
        if (input) input->setScale({float(w / std::max(cssW, 1.0)), float(h / std::max(cssH, 1.0))}, float(h));
        return {float(w), float(h)};
    }

    void frame() {
        const double now = emscripten_get_now() / 1000.0;
        const float dt = float(std::min(kLongestFrame, std::max(0.0, now - last)));
        last = now;
        Vec2 size = followCanvasSize();
        if (!(size == screen)) {
            screen = size;
            engine->setScreenSize(screen);
        }
        for (int n = hx_take_back_presses(); n > 0; --n) engine->requestBack();
        engine->frame(dt);
        if (std::string name = engine->scenes().activeScene().name; name != scene) {
            scene = name;
            hx_page_scene(scene.c_str());
        }
        render::collectFrame(*engine, screen, sceneFrame);
        render::collectInterface(*engine, screen, interfaceFrame);
        renderer->draw(sceneFrame, interfaceFrame, screen);
        if (store->dirty() && now - lastSave >= kAutosaveSeconds) {
            lastSave = now;
            store->flush();
        }
        if (!firstDrawn) {
            firstDrawn = true;
            hx_page_first_frame();
        }
    }

    // The page is hidden or closing: save now, while the browser still lets the copy finish.
    void save() {
        if (store) store->flush();
    }
};

void frameCallback(void* game) { static_cast<BrowserGame*>(game)->frame(); }

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* game) {
    if (e->hidden) static_cast<BrowserGame*>(game)->save();
    return EM_FALSE;
}

const char* onBeforeUnload(int, const void*, void* game) {
    static_cast<BrowserGame*>(game)->save();
    return nullptr;
}

int fail(int status, const std::string& message) {
    log::error(message);
    hx_page_failed(message.c_str());
    return status;
}

} // namespace

int runBrowser(const BrowserOptions& options, const std::function<void(Engine&)>& setup) {
    // Owned by the page from here on: the browser's frame loop outlives this call.
    auto* game = new BrowserGame();
    std::string error;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // With an alpha channel the canvas's buffer has the format of the renderer's multisampled scene
    // buffer (RGBA8), which WebGL 2 requires of a resolving blit; what is drawn is opaque.
    attributes.alpha = EM_TRUE;
    attributes.antialias = EM_FALSE; // the renderer multisamples the scene itself
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    game->context = emscripten_webgl_create_context("#canvas", &attributes);
    if (game->context <= 0) return fail(kNoWebGl, "this browser cannot give the game a WebGL 2 canvas");
    emscripten_webgl_make_context_current(game->context);

    const std::filesystem::path fonts = "/fonts";
    game->glyphs = StbGlyphRasterizer::open(fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf", error);
    if (!game->glyphs) return fail(kMissing, error);
    // Faces 1 and 2 of the interface kit, packed with the page as in the window's build.
    game->display = StbGlyphRasterizer::open(fonts / "Quicksand-Bold.ttf", {}, error);
    if (!game->display) return fail(kMissing, error);
    game->icons = StbGlyphRasterizer::open(fonts / "MaterialIcons-Regular.ttf", {}, error);
    if (!game->icons) return fail(kMissing, error);
    game->renderer = gl::Renderer::create(true, *game->glyphs, options.assetsDir, error);
    if (!game->renderer) return fail(kMissing, "the renderer cannot start: " + error);
    game->renderer->setFace(1, *game->display);
    game->renderer->setFace(2, *game->icons);

    if (!storageLoaded())
        log::warning("the browser's storage could not be read: progress is kept only while this page is open");
    game->store = std::make_shared<SettingsStore>(storageDirectory(), std::make_unique<IdbfsFileOps>());

    game->screen = game->followCanvasSize();
    Engine::Options eo;
    eo.seed = options.seed;
    eo.screenSize = game->screen;
    game->engine = std::make_unique<Engine>(eo);
    Engine& engine = *game->engine;
    engine.setAssetsDirectory(options.assetsDir);
    engine.setSettings(game->store);
    engine.setDevice(std::make_unique<BrowserDevice>());
    if (setup) setup(engine);
    // Players see the game's own offline adverts; scripts and tests keep the recording service.
    useHouseAdverts(engine);
    engine::analytics(engine).setBackend(std::make_unique<FileAnalytics>(storageDirectory()));
    engine.scenes().loadNow(0);
    hx_page_engine(&engine);

    // Browsers start sound only from the player's own gesture.
    auto startSound = [game] {
        if (AudioSystem* audio = game->engine->findSystem<AudioSystem>()) audio->setBackend(sdl::openAudio());
    };
    game->input = std::make_unique<BrowserInput>(engine, startSound);
    game->followCanvasSize();
    emscripten_set_visibilitychange_callback(game, EM_FALSE, onVisibility);
    emscripten_set_beforeunload_callback(game, onBeforeUnload);

    game->last = emscripten_get_now() / 1000.0;
    // Every animation frame; does not return.
    emscripten_set_main_loop_arg(frameCallback, game, 0, EM_TRUE);
    return 0;
}

} // namespace engine::web
