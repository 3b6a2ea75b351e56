// Where the game's screens ask for adverts: an interstitial on a button's press (every third level),
// and the centre banner's slot on a panel (the panel leaves the middle of the screen free for it).
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

#include <string>

namespace engine {
class Object;
class World;
namespace ui {
class Button;
}
} // namespace engine

namespace content {

// Before the button's own listeners, so the rule reads the level just played. A next button is kept
// hidden for its first three seconds.
void interstitialOnPress(engine::ui::Button& button, bool nextButton);
// The centre banner over `panel` while it is open; `box` gets a quiet tip in the banner's place, seen
// when no banner is shown there. The slot is centred on the screen, as the banner is.
void bigBannerSlot(engine::World& world, engine::Object& panel, engine::Object& box, std::string tip,
                   engine::Color tipColor);

} // namespace content
