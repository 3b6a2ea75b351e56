// The swipe mode's scene. For now a placeholder that can be opened and left.
#include "content/scenes.h"

namespace content {

void buildGamePlay(engine::Engine& engine) {
    buildPlaceholder(engine, "Swipe Mode", "Planes in a jammed lot");
}

} // namespace content
