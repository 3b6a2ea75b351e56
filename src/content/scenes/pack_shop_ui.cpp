/*
 * Builds the store page with four tabs, of which planes and trails hold packs to buy and the other
 * two show a notice. A priced pack's row has a buy and a select button in the same place plus a
 * tick, and these objects go into parallel lists of the menu, where the position ties them to the
 * pack. The menu must have its catalogue before this runs, since the rows are made from it. The
 * close buttons are returned so that the Back action can use them.
 */
#include "content/scenes/pack_shop_ui.h"

#include "ambient/game_store.h"
#include "ambient/little_thing.h"
#include "ambient/shop_manager.h"
#include "content/rewarded_buttons.h"
#include "content/ui_kit.h"
#include "menus/just_to_check.h"
#include "menus/main_menu.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/stored.h"

#include <string>

namespace content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using menus::MainMenug;
using namespace kit;

constexpr Vec2 kRowSize{960, 160};
constexpr Vec2 kActionSize{300, 110};
// Rows are 160 high at a step of 180, so 20 stays free between them: rows 0 to 3 are centred at
// 250, 70, -110 and -290.
constexpr float kRowTop = 250, kRowStep = 180;

Object& picture(World& world, Object& parent, const std::string& sprite) {
    Object& frame = card(world, "Picture", parent, {-380, 0}, {150, 150}, palette::sky);
    frame.getComponent<engine::ui::Image>()->raycastTarget = false;
    // Slightly smaller than its frame, which leaves a rim of 2 around the picture.
    Object& art = element(world, "Art", frame, {0, 0}, {146, 146});
    auto& image = art.addComponent<engine::ui::Image>();
    image.sprite = sprite;
    image.color = engine::Color::white();
    image.raycastTarget = false;
    return frame;
}

Object& row(World& world, Object& parent, const std::string& name, int i, const std::string& title,
            const std::string& sprite) {
    Object& r = card(world, name, parent, {0, kRowTop - kRowStep * float(i)}, kRowSize, palette::panel);
    picture(world, r, sprite);
    label(world, "Name", r, title, {-135, 0}, {300, 80}, 40, true);
    return r;
}

// The tick beside a selected pack; while it shows, the pack's select button reads "SELECTED".
Object& checkMark(World& world, Object& row, engine::ui::Button& select) {
    // Right of the action button, which ends at 200 + 150 = 350; the mark spans 380 to 460, inside
    // the row's half width of 480.
    Object& mark = card(world, "CheckMark", row, {420, 0}, {80, 80}, palette::secondary);
    mark.getComponent<engine::ui::Image>()->cornerRadius = 40;
    // The icon font's check: the display font has no tick, which drew an empty dot.
    iconLabel(world, "Tick", mark, icon::check, {0, 0}, 60);
    mark.setActive(false);
    // The select button's caption is handed over so that the component can change its text along
    // with the tick. Without a Label child no component is added and the mark is a plain tick.
    if (Object* caption = select.object().find("Label"))
        mark.addComponent<Game::lITTLEtHING>().ToChange = caption->getComponent<engine::ui::Text>();
    return mark;
}

// A price of 500 reads "500 + Video" when the pack also asks for a video, otherwise "500 Coins".
std::string priceCaption(int price, bool video) {
    return std::to_string(price) + (video ? " + Video" : " Coins");
}

// A tab's page, filling the space between the tabs and the back button; hidden until its tab is pressed.
Object& tabPage(World& world, Object& parent, const std::string& name) {
    // Spans 390 down to -510: the upper edge meets the row of tabs, which is centred at 450 and
    // 120 high.
    Object& page = element(world, name, parent, {0, -60}, {1000, 900});
    page.setActive(false);
    return page;
}

// A dimmed dialog over the shop with a message and its buttons; hidden.
Object& dialog(World& world, Object& parent, const std::string& name, const std::string& title) {
    Object& root = panel(world, name, parent, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, {900, 640}, palette::panel);
    label(world, "Title", box, title, {0, 210}, {820, 110}, kHeadingSize, true);
    root.setActive(false);
    // The box is returned because callers fill it; showing or hiding the dialog has to go to its
    // parent, which carries the dimming.
    return box;
}

void buildPlanes(World& world, Object& page, MainMenug& menu) {
    const menus::PackCatalogue& packs = menu.packs;
    Object& standard = row(world, page, "Standard", 0, packs.standardName, packs.standardPicture);
    auto& select =
        button(world, "Select", standard, Game::lITTLEtHING::kSelect, {200, 0}, kActionSize, palette::secondary);
    // The standard planes are choice 0. Their row has no buy button or tick and is not in the
    // menu's lists, so list position i belongs to packs.planes[i].
    select.addListener(menu, [m = &menu] { m->UnlockedPlanesPackSelection(0); });
    const int selected = store::getInt(store::keys::SELECTEDPLANESPACK);
    for (size_t i = 0; i < packs.planes.size(); ++i) {
        const menus::PlanePack& pack = packs.planes[i];
        Object& r = row(world, page, "Pack" + std::to_string(i + 1), int(i) + 1, pack.name, pack.picture);
        auto& buy = button(world, "Locked", r, priceCaption(pack.price, pack.videoKey.has_value()), {200, 0},
                           kActionSize, palette::primary);
        // Buying counts from 0 and selecting from 1, as 0 means the standard planes: planes[0]
        // passes 0 here but 1 to UnlockedPlanesPackSelection, and it is ticked when the stored
        // number is 1.
        buy.addListener(menu, [m = &menu, i] { m->LockedPlanesPackSelection(int(i)); });
        auto& use =
            button(world, "Unlocked", r, Game::lITTLEtHING::kSelect, {200, 0}, kActionSize, palette::secondary);
        use.addListener(menu, [m = &menu, i] { m->UnlockedPlanesPackSelection(int(i) + 1); });
        // Both buttons share one spot. The row starts out as locked, and the menu gets both
        // objects so that it can swap them.
        use.object().setActive(false);
        Object& mark = checkMark(world, r, use);
        mark.setActive(selected == int(i) + 1);
        // The three lists grow together, one entry each per pack; leaving one out would shift
        // later packs against their buttons.
        menu.CarsPackLocks.push_back(&buy.object());
        menu.UnlockedButton.push_back(&use.object());
        menu.CheckMarkBtn.push_back(&mark);
    }
}

void buildTrails(World& world, Object& page, MainMenug& menu) {
    const menus::PackCatalogue& packs = menu.packs;
    const int selected = store::getInt(store::keys::SELECTEDPARTICLESPACK);
    label(world, "Note", page, "A moving plane leaves the trail of your best pack", {0, kRowTop + 30 - kRowStep * 4.6f},
          {960, 60}, 36, false, palette::softText);
    for (size_t i = 0; i < packs.trails.size(); ++i) {
        const menus::TrailPack& pack = packs.trails[i];
        Object& r = row(world, page, "Pack" + std::to_string(i + 1), int(i), pack.name, pack.picture);
        auto& buy = button(world, "Locked", r, priceCaption(pack.price, false), {200, 0}, kActionSize,
                           palette::primary);
        buy.addListener(menu, [m = &menu, i] { m->LockedParticlesPackSelection(int(i)); });
        auto& use =
            button(world, "Unlocked", r, Game::lITTLEtHING::kSelect, {200, 0}, kActionSize, palette::secondary);
        // There is no standard trail, so buying and selecting both use i, unlike the planes.
        use.addListener(menu, [m = &menu, i] { m->UnlockedParticlesPackSelection(int(i)); });
        use.object().setActive(false);
        Object& mark = checkMark(world, r, use);
        // Trail 0 is a real pack, so a stored 0 is not enough: without the unlock check the first
        // trail could be ticked before it was bought.
        mark.setActive(selected == int(i) && store::getInt(pack.unlockKey) == 1);
        menu.ParticlesLocks.push_back(&buy.object());
        menu.ParticlesUnlocked.push_back(&use.object());
        menu.CheckMarkBtnOnParticles.push_back(&mark);
    }
}

// The tabs without anything to buy say so: this game sells nothing for real money.
void notForSale(World& world, Object& page, const std::string& title, const std::string& line) {
    Object& box = card(world, "Box", page, {0, 150}, {960, 460}, palette::panel);
    label(world, "Title", box, title, {0, 140}, {900, 100}, kHeadingSize - 10, true);
    label(world, "Line1", box, line, {0, 20}, {900, 64}, kBodySize, false, palette::softText);
    label(world, "Line2", box, "Nothing here is sold for real money.", {0, -70}, {900, 64}, kBodySize, false,
          palette::softText);
}

} // namespace

PackShopPage buildPackShop(World& world, Object& parent, MainMenug& menu) {
    PackShopPage out;
    Object& store = panel(world, "StorePanel", parent, palette::background);
    store.setActive(false);
    store.addComponent<Game::GameStore>();
    out.root = &store;
    menu.storePanel = &store;
    label(world, "Title", store, "Store", {0, 760}, {1000, 140}, kHeadingSize + 10, true);
    // A second balance besides the one in the top bar; the menu holds both texts.
    menu.StoreUserCash = &coinBalance(world, "Coins", store, {0, 600});

    struct Tab {
        const char* name;
        const char* caption;
        void (MainMenug::*open)();
    };
    const Tab tabs[] = {{"CurrencyTab", "Coins", &MainMenug::CurrencyPanel},
                        {"TrailsTab", "Trails", &MainMenug::TrailsPanel},
                        {"PlanesTab", "Planes", &MainMenug::PlanesPanel},
                        {"SubscriptionTab", "VIP", &MainMenug::SubscriptionPanel}};
    Object& tabRow = element(world, "Tabs", store, {0, 450}, {1000, 120});
    tabRow.addComponent<Game::ShopManager>();
    // Four tabs 230 wide at a step of 250, centred at -375, -125, 125 and 375.
    for (int i = 0; i < 4; ++i)
        onClick(button(world, tabs[i].name, tabRow, tabs[i].caption, {-375.0f + 250.0f * float(i), 0}, {230, 110},
                       palette::neutral),
                menu, tabs[i].open);

    Object& currency = tabPage(world, store, "Currency");
    notForSale(world, currency, "Coins", "Win levels and watch videos to earn coins.");
    Object& trails = tabPage(world, store, "Trails");
    buildTrails(world, trails, menu);
    Object& planes = tabPage(world, store, "Planes");
    buildPlanes(world, planes, menu);
    // tabPage hides its page, so one is switched on here and the store first opens on the planes.
    planes.setActive(true);
    Object& subscription = tabPage(world, store, "Subscription");
    notForSale(world, subscription, "VIP", "There is no subscription to buy.");

    auto& close = button(world, "Close", store, "Back", {0, -700}, {640, kButtonHeight}, palette::neutral);
    onClick(close, menu, &MainMenug::closeStore);

    Object& message = dialog(world, store, "PurchaseMessage", "Store");
    menu.PurchaseText = &label(world, "Text", message, "", {0, 40}, {820, 100}, kBodySize, false, palette::softText);
    auto& ok = button(world, "Ok", message, "OK", {0, -180}, {480, 130}, palette::primary);
    onClick(ok, menu, &MainMenug::PurchasePanel);

    Object& video = dialog(world, store, "PurchaseWithVideo", "Unlock with a video");
    label(world, "Text", video, "Watch one video, then buy the pack.", {0, 60}, {820, 80}, kBodySize, false,
          palette::softText);
    rewardedButton(iconButton(world, "Watch", video, icon::video, "Watch Video", {-200, -160}, {360, 130},
                              palette::primary),
                   ads::AdRewardedVideo::PackUnlock);
    auto& videoClose = button(world, "Close", video, "Close", {200, -160}, {360, 130}, palette::neutral);
    onClick(videoClose, menu, &MainMenug::PurchaseWithVideoPanelOff);

    auto panelOf = [](Object& box) { return &box.transform().parent()->object(); };
    // A plain list, so position is the only label: the four pages in the order of their tabs, then
    // the message and the video dialog.
    menu.StorePanels = {&currency, &trails, &planes, &subscription, panelOf(message), panelOf(video)};
    auto& check = store.addComponent<menus::JustToCheck>();
    check.WatchVideoAdPanel = panelOf(video);
    // The buttons of the two dialogs stand before the one that leaves the store, because the
    // dialogs lie over it and have to close first.
    out.closeButtons = {&ok, &videoClose, &close};
    return out;
}

} // namespace content
