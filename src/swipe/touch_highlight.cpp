/*
 * Each press casts a ray from the camera, dims whatever was lit and lights the piece that was hit,
 * if it has a Movable. Releasing starts a countdown in lingering_, and dim() runs when it drops
 * below zero. Original colours wait in renderers_ meanwhile.
 */
#include "swipe/touch_highlight.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "swipe/movable.h"
#include "swipe/object_mover.h"

namespace Game {

void TouchHighlight::visit(engine::FieldVisitor& v) {
    v.field("_camera", _camera);
    v.field("_carMask", _carMask);
}

void TouchHighlight::update() {
    const engine::Input& input = engine().input();
    const engine::Touch first = input.touch(0);
    const bool pressed = (input.touchCount() > 0 && first.phase == engine::TouchPhase::Began) || input.mouseButtonDown(0);
    const bool released = (input.touchCount() > 0 && (first.phase == engine::TouchPhase::Ended ||
                                                       first.phase == engine::TouchPhase::Canceled)) ||
                          input.mouseButtonUp(0);
    if (pressed) {
        const engine::Vec2 at = input.touchCount() > 0 ? first.position : input.mousePosition();
        engine::Camera* camera = _camera.get();
        auto hit = camera ? engine().system<engine::PhysicsSystem>().raycastFromCamera(
                                *camera, at, ObjectMover::kPickDistance, engine::physics::LayerMask(_carMask))
                          : std::nullopt;
        engine::Object* picked = hit ? hit->bodyObject() : nullptr;
        // Must come before light(): pressing a piece that is still lit would otherwise save its
        // glow as the original colours. A press on empty ground also dims at once.
        dim();
        if (picked && picked->getComponent<Movable>()) light(*picked);
    }
    if (released && lit_) lingering_ = kLingerSeconds;
    if (lingering_ >= 0) {
        // Unscaled time lets the light fade even while game time is slowed or stopped.
        lingering_ -= engine().time().unscaledDeltaTime;
        if (lingering_ < 0) dim();
    }
}

void TouchHighlight::light(engine::Object& piece) {
    lit_ = &piece;
    // Stops a countdown, so the new piece stays lit while held.
    lingering_ = -1;
    for (engine::MeshRenderer* r : piece.getComponentsInChildren<engine::MeshRenderer>()) {
        renderers_.push_back({r, r->material.emissive, r->material.baseColor});
        r->material.emissive = kGlow;
        r->material.baseColor = engine::tint(r->material.baseColor, kTint);
    }
}

// Renderers destroyed meanwhile are skipped.
void TouchHighlight::dim() {
    for (const Lit& l : renderers_)
        if (engine::MeshRenderer* r = l.renderer.get()) {
            r->material.emissive = l.emissive;
            r->material.baseColor = l.baseColor;
        }
    renderers_.clear();
    lit_ = {};
    lingering_ = -1;
}

} // namespace Game
