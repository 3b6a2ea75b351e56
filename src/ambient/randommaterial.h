// Paints a scenery vehicle's body in a material drawn from a list when it first appears, so parked
// vehicles do not all look alike.
#pragma once

#include "platform/core/component.h"
#include "platform/media/material.h"

#include <vector>

namespace Game {

class randommaterial : public engine::Component {
    HX_COMPONENT(randommaterial)
  public:
    engine::ObjectRef planebody;   // carries the mesh renderer that is painted
    engine::Material mainMaterial; // authored, never read
    std::vector<engine::Material> otherMaterials;

    void visit(engine::FieldVisitor& v) override;
    // An empty list, or a body without a mesh renderer, leaves the body as it is.
    void start() override;
};

} // namespace Game
