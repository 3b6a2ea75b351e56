/*
 * Turns the frame's touches and mouse buttons into presses on selectables. A press is recorded in
 * pointerDown, followed by pointerHeld and ended by pointerUp, with presses_ carrying it from
 * frame to frame. The pressed flags are rebuilt in each afterInput: cleared first, then set again
 * from the presses that are left.
 */
#include "platform/ui/ui_system.h"

#include "platform/input/input.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

#include <algorithm>

namespace engine::ui {
namespace {

// One raycast decides: a graphic that leads to no selectable gives null, and nothing behind it is
// tried.
Selectable* selectableAt(Engine& e, Vec2 at) {
    const Graphic* hit = raycast(e.world(), e.screenSize(), at);
    return hit ? selectableFor(hit->object()) : nullptr;
}

} // namespace

UiSystem& UiSystem::ensure(Engine& engine) {
    UiSystem& s = engine.system<UiSystem>();
    s.hook(engine);
    return s;
}

void UiSystem::hook(Engine& engine) {
    // Both ensure and each afterInput come through here, so the flag keeps the test from being
    // installed again.
    if (hooked_) return;
    hooked_ = true;
    // Asks the world, not this system, so the test stays sound whatever outlives what at shutdown.
    Engine* e = &engine;
    engine.input().setPointerOverUiTest(
        [e](Vec2 p) { return e->hasWorld() && raycast(e->world(), e->screenSize(), p) != nullptr; });
}

// The mouse flag is part of the key because finger 0 and mouse button 0 share an id. The result
// points into presses_ and is valid only until that vector changes.
UiSystem::Press* UiSystem::find(bool mouse, int id) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.mouse == mouse && p.id == id; });
    return it == presses_.end() ? nullptr : &*it;
}

void UiSystem::afterInput(Engine& engine) {
    hook(engine);
    Input& input = engine.input();
    // Must come before the events: pointerUp removes presses, and their targets could no longer be
    // reached from the list afterwards.
    for (Press& p : presses_)
        if (Selectable* s = p.target.get()) s->pressed_ = false;

    // A copy: listeners run from here and may touch the input.
    std::vector<Touch> touches = input.rawTouches();
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(engine, false, t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            pointerHeld(engine, false, t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            pointerUp(engine, false, t.fingerId, t.position, true);
            break;
        case TouchPhase::Canceled:
            pointerUp(engine, false, t.fingerId, t.position, false);
            break;
        }
    }
    Vec2 mouse = input.mousePosition();
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        if (input.rawMouseButtonDown(b))
            pointerDown(engine, true, b, mouse);
        else if (input.rawMouseButton(b))
            pointerHeld(engine, true, b, mouse);
        else if (input.rawMouseButtonUp(b))
            pointerUp(engine, true, b, mouse, true);
    }

    // Presses whose pointer vanished without coming up (input reset) or whose target died end here.
    std::erase_if(presses_, [&](const Press& p) {
        if (!p.target) return true;
        if (p.mouse) return !input.rawMouseButton(p.id);
        // Read afresh instead of using the copy, since listeners may have changed the input by
        // now.
        const auto& raw = input.rawTouches();
        return std::none_of(raw.begin(), raw.end(), [&](const Touch& t) { return t.fingerId == p.id; });
    });
    // The erase above dropped presses with dead targets, so the target can be dereferenced here.
    for (Press& p : presses_)
        if (p.over) p.target->pressed_ = true;
}

void UiSystem::pointerDown(Engine& engine, bool mouse, int id, Vec2 at) {
    const Graphic* hit = raycast(engine.world(), engine.screenSize(), at);
    if (!hit) return;
    // Consumed before looking for a selectable, so a plain panel or a disabled button also keeps
    // the press from the scene.
    if (mouse)
        engine.input().consumeMouseButton(id);
    else
        engine.input().consumeTouch(id);
    if (mouse && id != 0) return; // other mouse buttons are only kept from the scene
    Selectable* target = selectableFor(hit->object());
    if (!target || !target->isInteractable()) return;
    // Recorded before the hook runs, because a slider already sets its value there and its
    // listeners may run.
    presses_.push_back({mouse, id, Ref<Selectable>(target), true});
    target->pointerDown(at);
}

void UiSystem::pointerHeld(Engine& engine, bool mouse, int id, Vec2 at) {
    Press* p = find(mouse, id);
    if (!p) return;
    Selectable* target = p->target.get();
    if (!target) return;
    // Sliding off the target only ends the pressed look; the drag goes on, so a slider still
    // follows a finger beyond its track. The flag is written first because listeners run by
    // pointerDrag may change presses_ and leave p dangling.
    p->over = selectableAt(engine, at) == target;
    if (target->isInteractable()) target->pointerDrag(at);
}

void UiSystem::pointerUp(Engine& engine, bool mouse, int id, Vec2 at, bool released) {
    Press* p = find(mouse, id);
    if (!p) return;
    // The target is copied and the press erased before the click, since a listener may change
    // presses_, for example by a scene change. A cancelled touch ends here too, without a click.
    Ref<Selectable> target = p->target;
    presses_.erase(presses_.begin() + (p - presses_.data()));
    // Released over something else (a popup that opened meanwhile, another button): no click.
    if (released && target && selectableAt(engine, at) == target.get()) target->pointerClick();
}

} // namespace engine::ui
