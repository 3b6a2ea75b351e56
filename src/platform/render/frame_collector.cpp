/*
 * Turns the world's current state into one render frame. The camera comes first, because its
 * matrices give the culling volume and its position gives the distances by which blended parts are
 * sorted. Mesh parts then go either into opaque batches or into the blended list, and shadows and
 * particles follow without any view test. Without a world or a main camera the function stops
 * early, having only cleared the frame.
 */
#include "platform/render/frame_collector.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

// The six planes of the camera's view volume, from its view-projection matrix; a point p is inside a
// plane when dot(normal, p) + offset >= 0.
struct Frustum {
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> planes;

    // A point is in view along an axis when -w <= c <= w, where c and w are rows of the matrix
    // times the point. That splits into w + c >= 0 and w - c >= 0, so each plane is row 3 plus or
    // minus an axis row. Rows are read with a stride of four because the matrix is stored by
    // columns. The normals are not unit length, so only the sign of a result means anything, not
    // its size.
    explicit Frustum(const Mat4& viewProjection) {
        auto row = [&](int r) {
            return std::array<float, 4>{viewProjection.m[r], viewProjection.m[4 + r], viewProjection.m[8 + r],
                                        viewProjection.m[12 + r]};
        };
        const auto w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            const auto a = row(axis);
            for (int side = 0; side < 2; ++side) {
                const float sign = side == 0 ? 1.0f : -1.0f;
                Plane& p = planes[size_t(axis * 2 + side)];
                p.normal = {w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
                p.offset = w[3] + sign * a[3];
            }
        }
    }

    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool mayShow(const Bounds& b) const {
        if (b.empty()) return false;
        for (const Plane& p : planes) {
            // The corner furthest along the plane's normal.
            const Vec3 far{p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                           p.normal.z >= 0 ? b.max.z : b.min.z};
            // If even this corner is behind the plane, the whole box is. With normal (1, 0, 0) and
            // offset 5, a box spanning x -8 to -6 reaches -1 and is rejected; one spanning -8 to
            // -4 reaches 1 and passes.
            const float reach = p.normal.x * far.x + p.normal.y * far.y + p.normal.z * far.z + p.offset;
            // A little slack for rounding, in proportion to the plane's scale.
            const float slack = 1e-4f * (std::fabs(p.normal.x) + std::fabs(p.normal.y) + std::fabs(p.normal.z) +
                                         std::fabs(p.offset));
            if (reach < -slack) return false;
        }
        return true;
    }
};

// Measures the meshes twice: in the object's own space for a footprint that turns with it, and in
// world space for the height above the ground.
void addShadow(const BlobShadow& shadow, RenderFrame& out) {
    const Object& object = shadow.object();
    const Transform& t = object.transform();
    const Mat4& toLocal = shadow.worldToLocal();
    Bounds local, world;
    for (const Ref<MeshRenderer>& ref : shadow.meshesBelow()) {
        const MeshRenderer* r = ref.get();
        if (!r || !r->visible()) continue;
        const Mat4 m = r->transform().localToWorld();
        local.encapsulate(r->localBounds().transformed(toLocal * m));
        world.encapsulate(r->cachedWorldBounds());
    }
    // Still empty when no mesh below is visible, and then there is nothing to cast a shadow.
    if (local.empty()) return;
    const float lift = world.min.y - shadow.groundHeight;
    // With a fade height of 6, a lowest point 3 above the ground gives 0.5; one sunk below the
    // ground counts as lift 0. A fade height of 0 or less turns fading off and avoids the
    // division.
    const float fade = shadow.fadeHeight > 0 ? clamp01(1.0f - std::max(0.0f, lift) / shadow.fadeHeight) : 1.0f;
    if (fade <= 0) return;
    const Vec3 scale = t.lossyScale();
    ShadowBlob blob;
    Vec3 centre = t.transformPoint(local.center());
    blob.center = {centre.x, shadow.groundHeight + 0.015f, centre.z};
    Vec3 size = local.size();
    // The size was taken before the object's scale, so the scale is put back here, without its
    // sign so that a mirrored object keeps a positive extent. A width of 2 at scale 1.5 and spread
    // 1.2 gives a half extent of 1.8.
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
    const SceneLight* light = nullptr;
    world.forEachOfType<SceneLight>([&](const SceneLight* l) {
        // The first light visited wins and later ones are ignored; with none, the default lighting
        // set above stays.
        if (!light) light = l;
    });
    if (light) {
        out.lighting.towardsLight = -light->transform().forward();
        out.lighting.light = light->color * light->intensity;
        out.lighting.sky = light->skyAmbient;
        out.lighting.ground = light->groundAmbient;
    }

    // Parts outside the view are left out; what they cast (shadows) is not.
    const Frustum frustum(out.projection * out.view);
    world.forEachOfType<MeshRenderer>([&](const MeshRenderer* r) {
        if (!r->visible() || !frustum.mayShow(r->cachedWorldBounds())) return;
        const bool smooth = r->material.shading == Shading::Smooth;
        // Matrices and parts are matched by index, so both must be in the same order and there
        // must be a matrix for every part.
        const std::vector<Mat4>& matrices = r->partMatrices();
        const std::vector<MeshPart>& parts = r->mesh->parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            const MeshInstance inst{matrices[i], r->colorOf(parts[i]), r->material.emissive};
            const Primitive primitive = Primitive(int(parts[i].shape));
            if (inst.color.a <= 0) continue;
            // Only a fully opaque part without a texture may go into a batch, where order does not
            // matter. A textured one is sorted with the see-through parts even at alpha 1.
            if (inst.color.a >= 1 && r->material.texture.empty()) {
                out.batch(primitive, smooth).push_back(inst);
                continue;
            }
            const Vec3 at{inst.model.m[12], inst.model.m[13], inst.model.m[14]};
            out.blended.push_back({primitive, smooth, inst, r->material.texture, (at - out.cameraPosition).length()});
        }
    });
    // Farthest first, so nearer parts blend over those behind them. The sort is stable, so parts
    // at equal distance keep the order they were collected in.
    std::stable_sort(out.blended.begin(), out.blended.end(),
                     [](const BlendedInstance& a, const BlendedInstance& b) { return a.distance > b.distance; });
    world.forEachOfType<BlobShadow>([&](const BlobShadow* s) {
        if (s->isActiveAndEnabled()) addShadow(*s, out);
    });
    world.forEachOfType<ParticleSystem>([&](const ParticleSystem* ps) {
        for (const Particle& p : ps->particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            out.particles.push_back({p.position, p.size, p.color});
        }
    });
}

} // namespace engine::render
