// The helicopter lesson of tap level index 1: its level (the proven level file, with the darkening
// that leaves the plane to lift in the light and the hand that points at it) and its window, whose
// button arms the helicopter. Both are templates the level manager copies.
#pragma once

#include "content/tap_level_template.h"

namespace tapmode {
class LevelManager;
}

namespace content {

// `liftedPlane` is the plane whose lift wins the level; `canvas` is the scene's interface.
void buildTapTutorial(engine::World& world, tapmode::LevelManager& manager, const TapLevel& level, int liftedPlane,
                      const TapLayers& layers, engine::Object& canvas);

} // namespace content
