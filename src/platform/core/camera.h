// A camera: perspective or orthographic projection from its object's placement (looking along +Z),
// with conversions between screen pixels (origin bottom left) and world points.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <span>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    HX_COMPONENT(Camera)
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background = Color::hex(0x87c6e8);

    void visit(FieldVisitor& v) override;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // A ray from the camera through a screen point (x, y in pixels).
    Ray screenPointToRay(Vec2 screen) const;
    // Pixels, and in z the distance in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The same for several points at once: the matrices are built once, not once a point.
    void worldToScreenPoints(std::span<const Vec3> world, std::span<Vec3> screen) const;
    float aspect() const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
};

} // namespace engine
