// Carries its object along a path: every frame while enabled it moves `position` by `speed` (in
// `positionUnits` per second) and sets the object's world position and rotation from the path. On an
// open path it stops at the end (or at the start when going backwards); on a closed one it goes round.
#pragma once

#include "platform/core/component.h"
#include "platform/path/path.h"

namespace engine {

class PathCart : public Component {
    HX_COMPONENT(PathCart)
public:
    Ref<Path> path;
    float position = 0;
    PathUnit positionUnits = PathUnit::Distance;
    float speed = 0;

    void visit(FieldVisitor& v) override;
    void update() override;

    // Sets the object's placement from the current position without moving along.
    void place();
    // At the end of an open path it is going towards (a closed path has none).
    bool atEnd() const;
};

} // namespace engine
