/*
 * Builds view and projection matrices from the object's placement and the camera's fields, and
 * uses them to convert between screen pixels and world points. The matrices are computed on each
 * call, so changes to the transform, fields or screen size show at once.
 */
#include "platform/core/camera.h"

#include "platform/core/engine.h"

namespace engine {

void Camera::visit(FieldVisitor& v) {
    v.field("orthographic", orthographic);
    v.field("fieldOfView", fieldOfView);
    v.field("orthographicSize", orthographicSize);
    v.field("nearClip", nearClip);
    v.field("farClip", farClip);
    v.field("background", background);
}

float Camera::aspect() const {
    Vec2 s = engine().screenSize();
    // A screen without height gets a square aspect instead of a division by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    // Scale is fixed at one, so scaling the camera's object does not stretch the view.
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    return orthographic ? Mat4::orthographic(orthographicSize, aspect(), nearClip, farClip)
                        : Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec2 size = engine().screenSize();
    // Pixels map to -1..1: x 480 on a 1920 wide screen gives -0.5. A zero size maps to the centre.
    float nx = size.x > 0 ? 2.0f * screen.x / size.x - 1.0f : 0.0f;
    float ny = size.y > 0 ? 2.0f * screen.y / size.y - 1.0f : 0.0f;
    Mat4 inv = (projectionMatrix() * viewMatrix()).inverse();
    // The ray starts on the near plane, not at the camera's position.
    Vec3 nearPoint = inv.transformPoint({nx, ny, -1.0f});
    Vec3 farPoint = inv.transformPoint({nx, ny, 1.0f});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec3 screen;
    worldToScreenPoints({&world, 1}, {&screen, 1});
    return screen;
}

void Camera::worldToScreenPoints(std::span<const Vec3> world, std::span<Vec3> screen) const {
    const Mat4 viewing = viewMatrix(), projection = projectionMatrix();
    const Vec2 size = engine().screenSize();
    for (std::size_t i = 0; i < world.size() && i < screen.size(); ++i) {
        const Vec3 view = viewing.transformPoint(world[i]);
        const Vec3 ndc = projection.transformPoint(view);
        // Depth comes from view space, because projected z is not a plain distance under
        // perspective.
        screen[i] = {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
    }
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    e->world().forEachOfType<Camera>([&](Camera* c) {
        // Once a tagged camera is found, the remaining ones are skipped.
        if (tagged || !c->enabled()) return;
        if (c->object().compareTag("MainCamera")) tagged = c;
        else if (!first) first = c;
    });
    return tagged ? tagged : first;
}

} // namespace engine
