#include "platform/backend/web/browser_input.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

#include <emscripten/html5.h>

#include <cstring>

namespace engine::web {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<BrowserInput*>(user);
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? 2
                                                           : 3;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) input->touch(t.identifier, phase, float(t.targetX), float(t.targetY));
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input->gesture();
    // Handled: the browser neither scrolls nor zooms, and sends no emulated mouse click after it.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<BrowserInput*>(user);
    const float x = float(e->targetX), y = float(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input->mouseMove(x, y);
    } else {
        input->mouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y);
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) input->gesture();
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto* input = static_cast<BrowserInput*>(user);
    input->gesture();
    if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    if (!e->repeat) input->back();
    return EM_TRUE;
}

} // namespace

BrowserInput::BrowserInput(Engine& engine, std::function<void()> firstGesture)
    : engine_(&engine), firstGesture_(std::move(firstGesture)) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

BrowserInput::~BrowserInput() {
    for (auto set : {emscripten_set_touchstart_callback_on_thread, emscripten_set_touchmove_callback_on_thread,
                     emscripten_set_touchend_callback_on_thread, emscripten_set_touchcancel_callback_on_thread})
        set(kCanvas, nullptr, EM_TRUE, nullptr, EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD);
    for (auto set : {emscripten_set_mousedown_callback_on_thread, emscripten_set_mouseup_callback_on_thread,
                     emscripten_set_mousemove_callback_on_thread})
        set(kCanvas, nullptr, EM_TRUE, nullptr, EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

int BrowserInput::fingerId(long identifier) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == identifier) return int(i);
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = identifier;
            return int(i);
        }
    fingers_.push_back(identifier);
    return int(fingers_.size() - 1);
}

void BrowserInput::touch(long identifier, int phase, float cssX, float cssY) {
    const int id = fingerId(identifier);
    const TouchPhase p = phase == 0 ? TouchPhase::Began
                         : phase == 1 ? TouchPhase::Moved
                         : phase == 2 ? TouchPhase::Ended
                                      : TouchPhase::Canceled;
    engine_->input().pushTouch(id, p, toPixels(cssX, cssY));
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) fingers_[size_t(id)] = -1;
}

void BrowserInput::mouseMove(float cssX, float cssY) {
    if (leftIsFinger_)
        touch(kMouseFinger, 1, cssX, cssY);
    else
        engine_->input().pushMouseMove(toPixels(cssX, cssY));
}

void BrowserInput::mouseButton(int domButton, bool down, float cssX, float cssY) {
    // The page numbers buttons left 0, middle 1, right 2; the engine left 0, right 1, middle 2.
    const int button = domButton == 0 ? 0 : domButton == 2 ? 1 : domButton == 1 ? 2 : -1;
    if (button < 0) return;
    const Vec2 p = toPixels(cssX, cssY);
    if (button == 0 && leftIsFinger_) {
        // The release ends the finger; a second press means the release was missed (it happened
        // outside the page), so the old drag ends first.
        touch(kMouseFinger, 2, cssX, cssY);
        leftIsFinger_ = false;
        engine_->input().pushMouseMove(p);
        if (!down) return;
    }
    // As in the desktop window: a left drag that starts off the interface is a finger, so the mouse
    // swipes planes as a finger does; on the interface it stays a mouse button.
    if (button == 0 && down && !engine_->input().isScreenPointOverUI(p)) {
        leftIsFinger_ = true;
        touch(kMouseFinger, 0, cssX, cssY);
        return;
    }
    // The press happens where the pointer is, even if no motion was reported before it.
    engine_->input().pushMouseMove(p);
    engine_->input().pushMouseButton(button, down);
}

void BrowserInput::back() { engine_->requestBack(); }

void BrowserInput::gesture() {
    if (!firstGesture_) return;
    auto first = std::move(firstGesture_);
    firstGesture_ = nullptr;
    first();
}

} // namespace engine::web
