/*
 * Ties a mesh and a material to the object's transform and answers where the parts lie in the
 * world. partMatrices() and cachedWorldBounds() share one cache that placed() refills when needed,
 * while worldBounds() computes afresh at each call.
 */
#include "platform/media/mesh_renderer.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

void MeshRenderer::visit(FieldVisitor& v) {
    std::string meshName = mesh ? mesh->name() : std::string();
    const std::string before = meshName;
    v.field("mesh", meshName);
    // Only a changed name touches the mesh, so a model set in code survives a visit that leaves
    // its name alone. An unknown name keeps the current mesh and logs a warning.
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

const MeshRenderer::Placed& MeshRenderer::placed() const {
    const Transform& t = transform();
    // The known flag is needed because a null mesh at version 0 would match a cache that was never
    // filled.
    if (placed_.known && placed_.mesh == mesh && placed_.version == t.worldVersion()) return placed_;
    const Mat4 m = t.localToWorld(); // brings the transform up to date, so its version is current
    placed_.mesh = mesh;
    placed_.version = t.worldVersion();
    placed_.known = true;
    placed_.parts.clear();
    // Matrices follow the order of mesh->parts(), so the same index finds a part and its
    // placement.
    if (mesh)
        for (const MeshPart& part : mesh->parts()) placed_.parts.push_back(m * part.matrix());
    placed_.bounds = localBounds().transformed(m);
    return placed_;
}

const std::vector<Mat4>& MeshRenderer::partMatrices() const { return placed().parts; }

const Bounds& MeshRenderer::cachedWorldBounds() const { return placed().bounds; }

} // namespace engine
