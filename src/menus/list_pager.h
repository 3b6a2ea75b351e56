// Turns the pages of a long list: one page of buttons is shown at a time.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace menus {

class ListPager : public engine::Component {
    HX_COMPONENT(ListPager)
  public:
    std::vector<engine::ObjectRef> pages;
    int page = 0;

    void visit(engine::FieldVisitor& v) override;

    void show(int index); // clamped to the pages there are
    void next() { show(page + 1); }
    void previous() { show(page - 1); }
};

} // namespace menus
