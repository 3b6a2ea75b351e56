// Shapes to draw: a mesh is one primitive or a model made of primitive parts, each with its own local
// placement and colour. Meshes are immutable and shared; a model loader can build them from data later.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every primitive fits the unit cube around its origin: box and sphere of size 1; cylinder, cone
// (apex up) and capsule 1 high along Y with a diameter of 1; plane 1 x 1 in XZ facing up; quad 1 x 1
// in XY facing -Z (towards a camera in front of it).
enum class PrimitiveShape { Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

const char* shapeName(PrimitiveShape shape);
// "box", "sphere", ... as shapeName writes them; nothing for an unknown name.
std::optional<PrimitiveShape> parseShape(std::string_view name);

// Axis-aligned box; an empty one (min above max) grows from its first point.
struct Bounds {
    Vec3 min{1, 1, 1};
    Vec3 max{-1, -1, -1};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3{} : max - min; }
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& b);
    // The box around this one after the transform.
    Bounds transformed(const Mat4& m) const;
    bool contains(const Vec3& p) const;
};

struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    Color color = Color::white(); // multiplied with the renderer's base colour

    Mat4 matrix() const { return Mat4::trs(position, rotation, scale); }
    // In the mesh's space.
    Bounds bounds() const;
};

Bounds primitiveBounds(PrimitiveShape shape);

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshPart> parts);

    const std::string& name() const { return name_; }
    const std::vector<MeshPart>& parts() const { return parts_; }
    // Around every part, in the mesh's space.
    const Bounds& bounds() const { return bounds_; }

    // One unit primitive, named after its shape.
    static std::shared_ptr<const Mesh> primitive(PrimitiveShape shape);
    static std::shared_ptr<const Mesh> model(std::string name, std::vector<MeshPart> parts);

private:
    std::string name_;
    std::vector<MeshPart> parts_;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
