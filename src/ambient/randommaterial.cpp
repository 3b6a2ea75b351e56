/*
 * Picks one of `otherMaterials` at start and gives it to the mesh renderer on `planebody`. The
 * list comes in through visit, which handles each material as a record of its own.
 */
#include "ambient/randommaterial.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/mesh_renderer.h"

namespace Game {

namespace {

void visitMaterial(engine::FieldVisitor& v, engine::Material& m) {
    v.field("name", m.name);
    v.field("baseColor", m.baseColor);
    v.field("emissive", m.emissive);
    v.field("shading", m.shading);
    v.field("texture", m.texture);
}

} // namespace

void randommaterial::visit(engine::FieldVisitor& v) {
    v.field("planebody", planebody);
    v.field("mainMaterial", mainMaterial.name); // by name only: nothing reads it
    // beginList takes the current length and returns the one to use. The list is resized before
    // the loop so that each record has a material to be read into.
    const size_t n = v.beginList("otherMaterials", otherMaterials.size());
    if (n != otherMaterials.size()) otherMaterials.resize(n);
    for (engine::Material& m : otherMaterials) {
        v.beginRecord();
        visitMaterial(v, m);
        v.endRecord();
    }
    v.endList();
}

void randommaterial::start() {
    if (otherMaterials.empty()) return;
    // Each entry has the same chance, so listing a material twice doubles its share.
    const engine::Material& chosen =
        otherMaterials[size_t(engine().random().rangeInt(0, int(otherMaterials.size())))];
    engine::Object* body = planebody.get();
    if (engine::MeshRenderer* renderer = body ? body->getComponent<engine::MeshRenderer>() : nullptr)
        renderer->material = chosen;
}

} // namespace Game
