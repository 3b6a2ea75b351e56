/*
 * Builds immutable meshes from primitive parts and works out the boxes around them.
 * Mesh::primitive and Mesh::model both end in the Mesh constructor, which takes each part's unit
 * box through the part's matrix and merges the results once, so bounds() only hands out a stored
 * value. One table of names serves both shapeName and parseShape.
 */
#include "platform/media/mesh.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::pair<PrimitiveShape, const char*>, 7> kShapeNames{{
    {PrimitiveShape::Box, "box"},
    {PrimitiveShape::Sphere, "sphere"},
    {PrimitiveShape::Cylinder, "cylinder"},
    {PrimitiveShape::Cone, "cone"},
    {PrimitiveShape::Capsule, "capsule"},
    {PrimitiveShape::Plane, "plane"},
    {PrimitiveShape::Quad, "quad"},
}};

} // namespace

const char* shapeName(PrimitiveShape shape) {
    for (const auto& [s, name] : kShapeNames)
        if (s == shape) return name;
    return "?";
}

std::optional<PrimitiveShape> parseShape(std::string_view name) {
    for (const auto& [s, n] : kShapeNames)
        if (name == n) return s;
    return std::nullopt;
}

void Bounds::encapsulate(const Vec3& p) {
    if (empty()) {
        // The first point replaces the inverted defaults; growing from them would give the single
        // point (5, 5, 5) a box from 1 to 5.
        min = max = p;
        return;
    }
    min = minVec(min, p);
    max = maxVec(max, p);
}

void Bounds::encapsulate(const Bounds& b) {
    if (b.empty()) return;
    encapsulate(b.min);
    encapsulate(b.max);
}

Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out;
    // An empty box has to stay empty: its default corners, 1 and -1, would otherwise come out as a
    // real box of size 2.
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min on X, Y and Z, so i = 5 is (max.x, min.y, max.z).
        // A rotation can make any corner the outermost, hence all eight.
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.encapsulate(m.transformPoint(corner));
    }
    return out;
}

bool Bounds::contains(const Vec3& p) const {
    return !empty() && p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

Bounds primitiveBounds(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Plane:
        return {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    case PrimitiveShape::Quad:
        return {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    default:
        return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    }
}

Bounds MeshPart::bounds() const {
    return primitiveBounds(shape).transformed(matrix());
}

Mesh::Mesh(std::string name, std::vector<MeshPart> parts) : name_(std::move(name)), parts_(std::move(parts)) {
    for (const MeshPart& p : parts_)
        bounds_.encapsulate(p.bounds());
}

MeshPtr Mesh::primitive(PrimitiveShape shape) {
    // Immutable, so every renderer of a shape shares one (a level has hundreds of them).
    static const std::array<MeshPtr, 7> shared = [] {
        // Slot i holds the shape whose enum value is i, so the length has to follow
        // PrimitiveShape, whose values run from 0 without gaps.
        std::array<MeshPtr, 7> out;
        for (size_t i = 0; i < out.size(); ++i) {
            MeshPart part;
            part.shape = PrimitiveShape(i);
            out[i] = std::make_shared<const Mesh>(shapeName(part.shape), std::vector<MeshPart>{part});
        }
        return out;
    }();
    const size_t i = size_t(shape);
    if (i < shared.size()) return shared[i];
    MeshPart part;
    part.shape = shape;
    return std::make_shared<const Mesh>(shapeName(shape), std::vector<MeshPart>{part});
}

MeshPtr Mesh::model(std::string name, std::vector<MeshPart> parts) {
    return std::make_shared<const Mesh>(std::move(name), std::move(parts));
}

} // namespace engine
