/*
 * Connects the game's build settings to the advert layer. installAdverts registers the source of
 * house cards and a system that makes the manager at a scene change if none exists yet.
 * makeAdsManager then assembles the controllers and banners on one object, and houseCard supplies
 * a card whenever the house adverts ask for one.
 */
#include "content/ads_setup.h"

#include "ads/ads_manager.h"
#include "app/build_settings.h"
#include "content/ui_kit.h"
#include "menus/pack_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <vector>

namespace content {
namespace {

static_assert(kit::kBannerStrip == engine::kHouseBottomBannerHeight,
              "the strip every screen leaves free is the bottom banner's height");

// Made before the builder of each scene runs, so the scene's first requests find it.
struct AdsManagerMaker : engine::System {
    void sceneChanged(engine::Engine& engine) override {
        // The check keeps later scene changes from adding a second manager beside the surviving
        // one.
        if (!ads::AdsManager::instance) makeAdsManager(engine);
    }
};

} // namespace

ads::AdsManager& makeAdsManager(engine::Engine& engine) {
    const app::AdvertSettings& s = app::buildSettings(engine).adverts;
    engine::Object& o = engine.world().createObject("AdsManager");
    // Filled in while inactive: the banners read the test-mode flag as they wake.
    o.setActive(false);
    auto& manager = o.addComponent<ads::AdsManager>();
    manager.testMode = s.testMode;
    o.addComponent<ads::InterstitialAdController>().adUnitId = s.interstitial;
    o.addComponent<ads::RewardedAdController>().adUnitId = s.rewarded;
    o.addComponent<ads::RewardedInterstitialAdController>().adUnitId = s.rewardedInterstitial;
    o.addComponent<ads::AdaptiveBanner>().adUnitId = s.adaptiveBanner;
    auto& big = o.addComponent<ads::BigBanner>();
    // An empty setting leaves the id that BigBanner starts with.
    if (!s.bigBanner.empty()) big._adUnitId = s.bigBanner;
    // Must stay last, so that the components wake with their ids already set.
    o.setActive(true);
    return manager;
}

// The list is rebuilt on each call: two mode cards, then planes, then trails. With three planes
// and two trails there are seven cards, so n = 9 gives index 2, the first plane.
engine::HouseCard houseCard(engine::Engine& engine, engine::AdvertKind, int n) {
    std::vector<engine::HouseCard> cards = {
        {"Clear the jam", "Swipe every plane out of the lot", "", kit::icon::plane, kit::palette::sky,
         kit::palette::primary},
        {"Tap to take off", "Send each plane down its runway", "", kit::icon::touch, kit::palette::secondary,
         kit::palette::coin},
    };
    const menus::PackCatalogue& packs = menus::packCatalogue(engine);
    for (const menus::PlanePack& p : packs.planes)
        cards.push_back({p.name, "A new plane for your lot in the shop", p.picture, "", kit::palette::neutral,
                         kit::palette::coin});
    for (const menus::TrailPack& t : packs.trails)
        cards.push_back({t.name + " trail", "Leave a trail behind every plane", t.picture, "", kit::palette::panel,
                         kit::palette::secondary});
    // The two fixed cards keep the list from being empty, so the remainder is defined even without
    // packs.
    return cards[size_t(n) % cards.size()];
}

void installAdverts(engine::Engine& engine) {
    engine::HouseAdvertSetup& house = engine::houseAdvertSetup(engine);
    // The callback holds the engine by reference, so the engine must outlive it.
    house.cards = [&engine](engine::AdvertKind kind, int n) { return houseCard(engine, kind, n); };
    const std::string& fill = app::buildSettings(engine).adverts.houseFill;
    // Text that does not parse leaves the default fill in place.
    if (auto parsed = engine::HouseFill::parse(fill)) house.options.fill = *parsed;
    engine.system<AdsManagerMaker>();
}

} // namespace content
