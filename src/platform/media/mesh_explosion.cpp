/*
 * Replaces an object's visible meshes with short-lived boxes and moves those boxes until they
 * expire. explodeObject gathers the visible renderers, measures their joint world box, creates the
 * pieces part by part and disables the renderers last. Each piece carries its own copy of the
 * settings it needs in an ExplosionFragment, whose update() then runs it without reference to the
 * object it came from.
 */
#include "platform/media/mesh_explosion.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/media/mesh_renderer.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Pieces shrink away over the last part of their life instead of popping out of sight.
constexpr float kShrinkShare = 0.25f;
// What is left of the speed (and spin) after touching the floor.
constexpr float kBounce = 0.3f;
constexpr float kFloorFriction = 0.7f;

// The values in braces are evaluated left to right, so x, y and z take their draws in a fixed
// order.
Vec3 randomIn(Random& r, const Bounds& b) {
    return {r.range(b.min.x, b.max.x), r.range(b.min.y, b.max.y), r.range(b.min.z, b.max.z)};
}

Vec3 randomAxis(Random& r) {
    Vec3 axis{r.range(-1, 1), r.range(-1, 1), r.range(-1, 1)};
    // A vector this close to zero has no usable direction, so up stands in for it.
    return axis.lengthSquared() > 1e-6f ? axis.normalized() : Vec3::up();
}

} // namespace

void ExplosionSettings::visit(FieldVisitor& v) {
    v.field("fragmentsPerPart", fragmentsPerPart);
    v.field("maxFragments", maxFragments);
    v.field("fragmentScale", fragmentScale);
    v.field("speed", speed);
    v.field("speedVariation", speedVariation);
    v.field("upwardBias", upwardBias);
    v.field("spin", spin);
    v.field("gravity", gravity);
    v.field("lifetime", lifetime);
    v.field("restOnFloor", restOnFloor);
}

int explodeObject(Object& target, const ExplosionSettings& settings) {
    std::vector<MeshRenderer*> shown;
    for (MeshRenderer* r : target.getComponentsInChildren<MeshRenderer>())
        if (r->visible() && !r->mesh->parts().empty()) shown.push_back(r);
    // Leaving before the seed is drawn keeps the engine's random sequence unchanged when there is
    // nothing to explode. A second call on the same object ends here as long as its renderers stay
    // disabled.
    if (shown.empty()) return 0;

    Bounds whole;
    for (MeshRenderer* r : shown)
        whole.encapsulate(r->worldBounds());
    const Vec3 centre = whole.center();
    World& world = target.world();
    Random random(world.engine().random().nextU64());
    const MeshPtr box = Mesh::primitive(PrimitiveShape::Box);
    const int budget = std::max(0, settings.maxFragments);
    int made = 0;
    for (MeshRenderer* r : shown) {
        const Mat4 toWorld = r->transform().localToWorld();
        for (const MeshPart& part : r->mesh->parts()) {
            const Bounds area = part.bounds().transformed(toWorld);
            const Vec3 size = area.size();
            // The mean of the three world sides times the scale: a unit cube at 0.3 gives 0.3, a
            // flat 1 x 1 plane 0.2. The lower limit keeps pieces of tiny parts from shrinking to
            // nothing.
            const float edge = std::max(0.02f, settings.fragmentScale * (size.x + size.y + size.z) / 3.0f);
            Material look = r->material;
            // The part's tint is worked into the base colour here, because the piece's box has a
            // white part of its own.
            look.baseColor = r->colorOf(part);
            look.texture.clear();
            // The budget is spent in order of renderers and parts: with 6 per part and 60 in all,
            // the first ten parts break up and later ones give no pieces, though they are still
            // hidden below.
            for (int i = 0; i < settings.fragmentsPerPart && made < budget; ++i, ++made) {
                Object& piece = world.createObject(target.name() + " fragment");
                const Vec3 at = randomIn(random, area);
                Vec3 out = (at - centre).normalized();
                // A piece that starts exactly at the centre has no outward direction.
                if (out.lengthSquared() == 0) out = Vec3::up();
                // Normalising again makes the bias turn the throw without speeding it up: (1, 0,
                // 0) with a bias of 0.5 becomes about (0.89, 0.45, 0).
                out = (out + Vec3::up() * settings.upwardBias).normalized();
                // A speed of 6 with a variation of 0.4 gives 3.6 to 8.4.
                const float speed =
                    settings.speed * (1 + random.range(-settings.speedVariation, settings.speedVariation));
                piece.transform().setPosition(at);
                // Drawn one at a time: the order of a call's arguments is the compiler's choice, and the
                // same seed must break a plane apart alike in every build.
                const float angle = random.range(0, 360);
                const Vec3 axis = randomAxis(random);
                piece.transform().setRotation(Quat::angleAxis(angle, axis));
                piece.transform().setLocalScale(Vec3::one() * edge);
                piece.addComponent<MeshRenderer>(box, look);
                auto& f = piece.addComponent<ExplosionFragment>();
                f.velocity = out * speed;
                f.spinAxis = randomAxis(random);
                f.spinSpeed = random.range(0.3f, 1.0f) * settings.spin;
                f.gravity = settings.gravity;
                f.lifetime = settings.lifetime;
                f.restOnFloor = settings.restOnFloor;
                // Half an edge above the lowest point, since the height is that of the piece's
                // centre: an unturned box then stands on its face.
                f.floorHeight = whole.min.y + edge * 0.5f;
                f.fullScale = Vec3::one() * edge;
            }
        }
    }
    for (MeshRenderer* r : shown)
        r->setEnabled(false);
    return made;
}

int MeshExplosion::explode(ObjectRef target) const {
    Object* o = target.get();
    return o ? explodeObject(*o, settings) : 0;
}

void ExplosionFragment::visit(FieldVisitor& v) {
    v.field("velocity", velocity);
    v.field("spinAxis", spinAxis);
    v.field("spinSpeed", spinSpeed);
    v.field("gravity", gravity);
    v.field("lifetime", lifetime);
    v.field("age", age);
    v.field("restOnFloor", restOnFloor);
    v.field("floorHeight", floorHeight);
    v.field("fullScale", fullScale);
}

void ExplosionFragment::update() {
    const float dt = engine().time().deltaTime();
    age += dt;
    if (age >= lifetime) {
        object().world().destroy(object());
        // The piece is finished, so nothing below may move or scale it after this.
        return;
    }
    Transform& t = transform();
    // Velocity changes before position, so this step's fall already counts in the move.
    velocity.y -= gravity * dt;
    Vec3 p = t.position() + velocity * dt;
    if (restOnFloor && p.y < floorHeight) {
        p.y = floorHeight;
        // Only a falling piece is turned back: -4 becomes 1.2. One already rising keeps its speed.
        if (velocity.y < 0) velocity.y = -velocity.y * kBounce;
        velocity.x *= kFloorFriction;
        velocity.z *= kFloorFriction;
        spinSpeed *= kFloorFriction;
    }
    t.setPosition(p);
    t.setRotation(Quat::angleAxis(spinSpeed * dt, spinAxis) * t.rotation());
    // At full size this is above 1 and is capped below. With a lifetime of 2.5 the shrinking takes
    // the last 0.625 seconds, so at age 2 the scale is 0.8. The lower limit avoids dividing by
    // zero.
    const float left = (lifetime - age) / std::max(1e-4f, lifetime * kShrinkShare);
    t.setLocalScale(fullScale * std::min(1.0f, left));
}

} // namespace engine
