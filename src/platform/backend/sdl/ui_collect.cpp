// The world's interface as quads for the interface pass.
#include "platform/backend/sdl/text_atlas.h"
#include "platform/backend/sdl/ui_pass.h"
#include "platform/core/engine.h"

namespace engine::sdl {

void UiPass::collect(Engine&, Vec2, std::vector<UiQuad>& out) { out.clear(); }

} // namespace engine::sdl
