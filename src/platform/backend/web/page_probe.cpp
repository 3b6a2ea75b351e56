// What the page may ask the running game, for automation (the browser test) and the curious: where
// on the canvas an object is, and a stored value. The page holds the engine's address, handed over at
// start (Module.hxPage.engine); nothing here changes the game.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_lookup.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// An interface button's centre, else the middle of an object's collider (where a player touches it),
// else its position, in the engine's screen pixels.
std::optional<engine::Vec2> screenPoint(engine::Engine& e, const char* path) {
    if (engine::ui::Button* b = engine::ui::findButton(e.world(), path)) {
        if (!b->isInteractable()) return std::nullopt;
        return engine::ui::screenCentre(b->object(), e.screenSize());
    }
    engine::Object* o = e.world().find(path);
    engine::Camera* camera = engine::Camera::main();
    if (!o || !o->activeInHierarchy() || !camera) return std::nullopt;
    engine::Vec3 at = o->transform().position();
    if (const engine::Collider* c = o->getComponent<engine::Collider>()) at = (c->bounds().min + c->bounds().max) * 0.5f;
    const engine::Vec3 s = camera->worldToScreenPoint(at);
    return engine::Vec2{s.x, s.y};
}

} // namespace

extern "C" {

// "X Y" in CSS pixels from the canvas's top left, or "" when there is no such (shown, clickable) thing.
EMSCRIPTEN_KEEPALIVE const char* hx_probe_point(engine::Engine* e, const char* path) {
    static std::string out;
    out.clear();
    std::optional<engine::Vec2> p = e ? screenPoint(*e, path) : std::nullopt;
    if (!p) return out.c_str();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const engine::Vec2 size = e->screenSize();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", double(p->x) * cssW / double(size.x),
                  (double(size.y) - double(p->y)) * cssH / double(size.y));
    out = text;
    return out.c_str();
}

// The stored integer at `key`, or `fallback` when absent.
EMSCRIPTEN_KEEPALIVE int hx_probe_stored(engine::Engine* e, const char* key, int fallback) {
    return e && e->hasSettings() ? e->settings().getInt(key, fallback) : fallback;
}
}

extern "C" {

// Whether the stored settings hold changes not yet saved.
EMSCRIPTEN_KEEPALIVE int hx_probe_unsaved(engine::Engine* e) { return e && e->hasSettings() && e->settings().dirty(); }
}
