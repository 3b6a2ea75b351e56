// Draws a mesh with a material at its object's placement. It is drawn while enabled on a shown object;
// disabling it hides the shape without touching the object's other components.
#pragma once

#include "platform/core/component.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

#include <vector>

namespace engine {

class MeshRenderer : public Component {
    HX_COMPONENT(MeshRenderer)
public:
    MeshPtr mesh;
    Material material;

    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, Material mat) : mesh(std::move(m)), material(std::move(mat)) {}

    // The material, and the mesh by name: a primitive's name sets that primitive; models are set in code.
    void visit(FieldVisitor& v) override;

    bool visible() const { return mesh && isActiveAndEnabled(); }
    // Empty without a mesh.
    Bounds localBounds() const { return mesh ? mesh->bounds() : Bounds{}; }
    Bounds worldBounds() const;
    // The colour a part is drawn in.
    Color colorOf(const MeshPart& part) const { return tint(part.color, material.baseColor); }

    // Each part's world matrix (the object's placement times the part's own), and the world box,
    // kept until the transform or the mesh changes. Empty without a mesh.
    const std::vector<Mat4>& partMatrices() const;
    const Bounds& cachedWorldBounds() const;

private:
    // Never copied: a copy sits on another transform.
    struct Placed {
        Placed() = default;
        Placed(const Placed&) {}
        Placed& operator=(const Placed&) { return *this; }
        MeshPtr mesh; // held, so a new mesh never shares the address of the old
        uint32_t version = 0;
        bool known = false;
        std::vector<Mat4> parts;
        Bounds bounds;
    };
    const Placed& placed() const;
    mutable Placed placed_;
};

} // namespace engine
