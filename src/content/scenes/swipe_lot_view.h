// What the scenes that play swipe levels share: counting the level files of a folder and framing the
// camera on the lot.
#pragma once

#include "content/swipe_level_template.h"

#include <filesystem>

namespace engine {
class Camera;
class Engine;
} // namespace engine

namespace content {

// Level files are numbered from 0 without gaps; the first missing number ends the list.
int countLevelFiles(const std::filesystem::path& dir);

// Puts the camera where the lot, its road and the finish lane fill the screen between `hudPixels` at the
// top and `bottomPixels` at the bottom.
void frameCamera(engine::Engine& engine, engine::Camera& camera, const LotFrame& frame, float hudPixels,
                 float bottomPixels);

} // namespace content
