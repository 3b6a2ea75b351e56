#include "platform/media/mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

void MeshRenderer::visit(FieldVisitor& v) {
    std::string meshName = mesh ? mesh->name() : std::string();
    const std::string before = meshName;
    v.field("mesh", meshName);
    if (meshName != before) {
        if (auto shape = parseShape(meshName))
            mesh = Mesh::primitive(*shape);
        else if (meshName.empty())
            mesh = nullptr;
        else
            log::warning("mesh renderer " + object().path() + ": no primitive named '" + meshName +
                         "' (models are set in code)");
    }
    v.field("material", material.name);
    v.field("baseColor", material.baseColor);
    v.field("emissive", material.emissive);
    v.field("shading", material.shading);
    v.field("texture", material.texture);
}

Bounds MeshRenderer::worldBounds() const {
    return localBounds().transformed(transform().localToWorld());
}

} // namespace engine
