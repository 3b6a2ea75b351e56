// Breaks one object apart: its shown mesh renderers (its own and those below it) are hidden and small
// boxes in their colours fly out from its centre, spin, fall, come to rest on the level of its lowest
// point and vanish after their lifetime. The count of pieces is fixed by the meshes and the settings;
// each explosion draws one seed from the engine's random source for everything else.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct ExplosionSettings {
    int fragmentsPerPart = 6;    // for every part of every shown mesh
    int maxFragments = 60;       // for the whole object
    float fragmentScale = 0.3f;  // a piece's edge, as a share of its part's mean size
    float speed = 6;             // outward, units per second
    float speedVariation = 0.4f; // 0..1: speeds spread over speed * (1 -/+ variation)
    float upwardBias = 0.5f;     // lifts the throw, so pieces fly up and out rather than into the ground
    float spin = 540;            // fastest spin, degrees per second
    float gravity = 9.81f;
    float lifetime = 2.5f;   // seconds until a piece is destroyed
    bool restOnFloor = true; // pieces stop falling at the object's lowest point

    void visit(FieldVisitor& v);
};

// The number of pieces thrown; 0 when the object shows no mesh (it may have exploded already).
int explodeObject(Object& target, const ExplosionSettings& settings);

// The explosion as a component with authored settings, for behaviours that keep one in the scene.
class MeshExplosion : public Component {
    HX_COMPONENT(MeshExplosion)
public:
    ExplosionSettings settings;

    void visit(FieldVisitor& v) override { settings.visit(v); }
    // Nothing happens for an absent object.
    int explode(ObjectRef target) const;
};

// One flying piece; it destroys its own object at the end of its life.
class ExplosionFragment : public Component {
    HX_COMPONENT(ExplosionFragment)
public:
    Vec3 velocity;
    Vec3 spinAxis = Vec3::up();
    float spinSpeed = 0; // degrees per second
    float gravity = 9.81f;
    float lifetime = 2.5f;
    float age = 0;
    bool restOnFloor = false;
    float floorHeight = 0; // of the piece's centre
    Vec3 fullScale = Vec3::one();

    void visit(FieldVisitor& v) override;
    void update() override;
};

} // namespace engine
