// Builds the template of one tap level from its data: the planes (body, sensor, controller, path
// recorder, turn arrows, reaction bubbles, body materials, sounds, hint glow and hidden hint probe), the
// turn markers, the world border and the pedestrians, dressed with the apron, its taxiways and painted
// turn marks, parking stands and blob shadows.
#pragma once

#include "levels/tap/level.h"

#include <filesystem>
#include <string>

namespace engine {
class Engine;
class Object;
class World;
} // namespace engine

namespace content {

struct TapLayers {
    int plane = 0;
    int marker = 0; // "RoadEndTrigger": taps pass through it
    int border = 0;
    int pedestrian = 0;
    int probe = 0; // the hint probes
};

// Registers the layers of the tap scene; planes meet each other, markers, the border and pedestrians;
// hint probes meet planes, markers and the border (not each other, not pedestrians); nothing else
// meets anything.
TapLayers setUpTapLayers(engine::Engine& engine);

// The shipped tap levels in `dir`: files are numbered from 0 without gaps, the first missing number
// ends the list, and at most the templates the game holds count.
int countTapLevelFiles(const std::filesystem::path& dir);

engine::Object& buildTapLevelTemplate(engine::World& world, const TapLevel& level, int index, const TapLayers& layers);

// The ground around the field for the camera to show: the field, the border and a margin, as half
// sizes along X and Z.
engine::Vec3 tapViewHalfSize(const TapLevel& level);

// Grass, trees, buildings and lights around the field (outside the border), shared by all levels.
engine::Object& buildTapScenery(engine::World& world, const TapLevel& level);

} // namespace content
