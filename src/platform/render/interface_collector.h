// Fills an interface frame from the world's canvases: every shown image and non-empty label, in the
// order they are drawn, with fills and scales applied.
#pragma once

#include "platform/render/interface_frame.h"

namespace engine {
class Engine;
namespace ui {
struct DrawItem;
}
} // namespace engine

namespace engine::render {

void collectInterface(Engine& engine, Vec2 screenSize, InterfaceFrame& out);
// The label a renderer draws for a text of the draw list.
InterfaceLabel labelOf(const ui::DrawItem& item);

} // namespace engine::render
