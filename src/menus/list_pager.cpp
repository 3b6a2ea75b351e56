/*
 * Activates one page object and deactivates the others, moving by a clamped index.
 */
#include "menus/list_pager.h"

#include "platform/core/object.h"

#include <algorithm>

namespace menus {

void ListPager::visit(engine::FieldVisitor& v) {
    v.field("pages", pages);
    v.field("page", page);
}

void ListPager::show(int index) {
    // std::clamp needs an upper bound no lower than 0; with no pages it would be -1.
    if (pages.empty()) return;
    page = std::clamp(index, 0, int(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::Object* p = pages[i].get()) p->setActive(int(i) == page);
}

} // namespace menus
