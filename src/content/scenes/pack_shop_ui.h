// The pack shop's page: the coin balance, the four store tabs, the plane and trail packs with their
// pictures, prices, locks, select buttons and check marks, and the purchase-message and
// purchase-with-video panels, wired to a MainMenug. The main menu and the swipe scene both build it.
#pragma once

#include "platform/ui/button.h"

#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace menus {
class MainMenug;
}

namespace content {

struct PackShopPage {
    engine::Object* root = nullptr;
    // For the back action, topmost first: the message's and the video panel's close buttons, then the page's.
    std::vector<engine::Ref<engine::ui::Button>> closeButtons;
};

// Built hidden under `parent`; fills the menu's store fields (storePanel, StoreUserCash, the pack lists).
PackShopPage buildPackShop(engine::World& world, engine::Object& parent, menus::MainMenug& menu);

} // namespace content
