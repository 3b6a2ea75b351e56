// Builds an element's content afresh each time it is shown, so a page reads the stored state of the
// moment it opens (the tap mode's level list).
#pragma once

#include "platform/core/component.h"

#include <functional>

namespace content {

class BuildOnShow : public engine::Component {
    HX_COMPONENT(BuildOnShow)
  public:
    // Given the object to fill, emptied first; set by the scene builder, not copied with the object.
    std::function<void(engine::Object&)> build;

    void onEnable() override;
};

} // namespace content
