#include "platform/render/frame_collector.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/render/blob_shadow.h"

#include <algorithm>

namespace engine::render {
namespace {

void addShadow(const BlobShadow& shadow, RenderFrame& out) {
    const Object& object = shadow.object();
    const Transform& t = object.transform();
    const Mat4 toLocal = t.localToWorld().inverse();
    Bounds local, world;
    for (const MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>()) {
        if (!r->visible()) continue;
        const Mat4 m = r->transform().localToWorld();
        local.encapsulate(r->localBounds().transformed(toLocal * m));
        world.encapsulate(r->localBounds().transformed(m));
    }
    if (local.empty()) return;
    const float lift = world.min.y - shadow.groundHeight;
    const float fade = shadow.fadeHeight > 0 ? clamp01(1.0f - std::max(0.0f, lift) / shadow.fadeHeight) : 1.0f;
    if (fade <= 0) return;
    const Vec3 scale = t.lossyScale();
    ShadowBlob blob;
    Vec3 centre = t.transformPoint(local.center());
    blob.center = {centre.x, shadow.groundHeight + 0.015f, centre.z};
    Vec3 size = local.size();
    blob.halfExtent = {size.x * std::fabs(scale.x) * 0.5f * shadow.spread, size.z * std::fabs(scale.z) * 0.5f * shadow.spread};
    // The object's heading: where its forward points on the ground.
    Vec3 f = t.forward();
    blob.yaw = std::atan2(f.x, f.z) * kRadToDeg;
    blob.opacity = shadow.opacity * fade;
    out.shadows.push_back(blob);
}

} // namespace

void collectFrame(Engine& engine, Vec2 screenSize, RenderFrame& out) {
    out.clear();
    (void)screenSize;
    Camera* camera = engine.hasWorld() ? Camera::main() : nullptr;
    if (!camera) return;
    out.hasCamera = true;
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix();
    out.background = camera->background;
    const Transform& ct = camera->transform();
    out.cameraPosition = ct.position();
    out.cameraRight = ct.right();
    out.cameraUp = ct.up();

    World& world = engine.world();
    out.lighting = Lighting{};
    if (const SceneLight* light = world.findObjectOfType<SceneLight>()) {
        out.lighting.towardsLight = -light->transform().forward();
        out.lighting.light = light->color * light->intensity;
        out.lighting.sky = light->skyAmbient;
        out.lighting.ground = light->groundAmbient;
    }

    for (const MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->visible()) continue;
        const Mat4 m = r->transform().localToWorld();
        const bool smooth = r->material.shading == Shading::Smooth;
        for (const MeshPart& part : r->mesh->parts()) {
            MeshInstance inst;
            inst.model = m * part.matrix();
            inst.color = r->colorOf(part);
            inst.emissive = r->material.emissive;
            out.batch(Primitive(int(part.shape)), smooth).push_back(inst);
        }
    }
    for (const BlobShadow* s : world.findObjectsOfType<BlobShadow>())
        if (s->isActiveAndEnabled()) addShadow(*s, out);
    for (const ParticleSystem* ps : world.findObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : ps->particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            out.particles.push_back({p.position, p.size, p.color});
        }
    }
}

} // namespace engine::render
