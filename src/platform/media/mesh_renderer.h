// Draws a mesh with a material at its object's placement. It is drawn while enabled on a shown object;
// disabling it hides the shape without touching the object's other components.
#pragma once

#include "platform/core/component.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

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
};

} // namespace engine
