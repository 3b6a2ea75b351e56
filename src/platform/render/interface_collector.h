// Fills an interface frame from the world's canvases: every shown image and non-empty label, in the
// order they are drawn, with fills and scales applied.
#pragma once

#include "platform/render/interface_frame.h"

namespace engine {
class Engine;
}

namespace engine::render {

void collectInterface(Engine& engine, Vec2 screenSize, InterfaceFrame& out);

} // namespace engine::render
