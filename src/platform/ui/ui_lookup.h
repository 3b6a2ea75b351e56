// Finding interface elements by object path and where to tap them: for tests and the headless runner,
// which presses a button by tapping its centre exactly as a player would.
#pragma once

#include "platform/core/math.h"

#include <optional>
#include <string_view>

namespace engine {
class World;
class Object;
} // namespace engine

namespace engine::ui {

class Button;
class Text;

// The Button (or Text) on the object at "root/child/...", shown or hidden; null if either is missing.
Button* findButton(const World& world, std::string_view path);
Text* findText(const World& world, std::string_view path);
// The centre of the object's rectangle in screen pixels; none when it is under no canvas.
std::optional<Vec2> screenCentre(const Object& object, Vec2 screenSize);

} // namespace engine::ui
