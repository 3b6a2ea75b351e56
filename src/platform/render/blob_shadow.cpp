/*
 * Lists the editable fields of the shadow and the scene light for a visitor, and caches two costly
 * results for a shadow. Each cached value is rebuilt inside its getter when the version number it
 * was taken at no longer matches, so callers simply ask every frame.
 */
#include "platform/render/blob_shadow.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"

namespace engine::render {

void BlobShadow::visit(FieldVisitor& v) {
    v.field("groundHeight", groundHeight);
    v.field("opacity", opacity);
    v.field("spread", spread);
    v.field("fadeHeight", fadeHeight);
}

const std::vector<Ref<MeshRenderer>>& BlobShadow::meshesBelow() const {
    const uint64_t version = object().world().hierarchyVersion();
    // The flag matters besides the version: a fresh `kept_` holds version 0, which could match the
    // world's count before anything was gathered.
    if (!kept_.meshesKnown || kept_.hierarchyVersion != version) {
        kept_.meshes.clear();
        for (MeshRenderer* r : object().getComponentsInChildren<MeshRenderer>(true)) kept_.meshes.emplace_back(r);
        kept_.hierarchyVersion = version;
        kept_.meshesKnown = true;
    }
    return kept_.meshes;
}

const Mat4& BlobShadow::worldToLocal() const {
    const Transform& t = transform();
    if (!kept_.inverseKnown || kept_.transformVersion != t.worldVersion()) {
        kept_.inverse = t.localToWorld().inverse();
        kept_.transformVersion = t.worldVersion();
        kept_.inverseKnown = true;
    }
    return kept_.inverse;
}

void SceneLight::visit(FieldVisitor& v) {
    v.field("color", color);
    v.field("intensity", intensity);
    v.field("skyAmbient", skyAmbient);
    v.field("groundAmbient", groundAmbient);
}

} // namespace engine::render
