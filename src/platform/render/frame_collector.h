// Fills a render frame from the world: the main camera, every shown mesh renderer's parts as
// primitive instances (see-through and pictured ones apart, far to near), blob shadows and live particles.
#pragma once

#include "platform/render/render_frame.h"

namespace engine {
class Engine;
}

namespace engine::render {

void collectFrame(Engine& engine, Vec2 screenSize, RenderFrame& out);

} // namespace engine::render
