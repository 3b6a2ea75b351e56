/*
 * Resolves an object path to a component of that object, and an object's placement to the point to
 * tap.
 */
#include "platform/ui/ui_lookup.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::ui {

Button* findButton(const World& world, std::string_view path) {
    Object* o = world.find(path);
    return o ? o->getComponent<Button>() : nullptr;
}

Text* findText(const World& world, std::string_view path) {
    Object* o = world.find(path);
    return o ? o->getComponent<Text>() : nullptr;
}

std::optional<Vec2> screenCentre(const Object& object, Vec2 screenSize) {
    auto p = placementOf(object, screenSize);
    // Passed on as empty, because a zero point would be a real place on the screen.
    if (!p) return std::nullopt;
    return p->screen().centre();
}

} // namespace engine::ui
