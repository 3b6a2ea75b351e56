/*
 * Clears out the old children and runs the builder on every enable; without a builder the existing
 * children stay.
 */
#include "content/build_on_show.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <vector>

namespace content {

void BuildOnShow::onEnable() {
    if (!build) return;
    // A copy, because destroying children can change the list being walked.
    const std::vector<engine::ObjectRef> old(transform().children().begin(), transform().children().end());
    for (const engine::ObjectRef& child : old)
        if (engine::Object* o = child.get()) engine().world().destroy(*o);
    build(object());
}

} // namespace content
