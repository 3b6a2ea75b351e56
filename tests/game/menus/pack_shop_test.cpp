// The pack shop on the game's own menu: prices and keys from the catalogue, locks, the video
// requirement of packs 3 and 4, check marks, and the catalogue's validation.
#include "menus/just_to_check.h"
#include "menus/main_menu.h"
#include "menus/pack_catalogue.h"
#include "platform/core/data_reader.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "support/game_scenes.h"
#include "swipe/car_effects.h"

using menus::MainMenug;

namespace {

// Plays the pack shop through the menu's own buttons and compares the stored coins, unlock keys
// and visible parts afterwards. openStore() seeds the coin balance, opens the main menu and enters
// the store, while two tests load the swipe scene instead, which has the same shop and the pieces
// that wear the packs. The catalogue tests need no scene: they read the shipped file or small
// texts built in place. Unlock keys have to be stored before a scene opens if its first refresh is
// to show them.
constexpr const char* kPlanes = "Canvas/StorePanel/Planes/";
constexpr const char* kTrails = "Canvas/StorePanel/Trails/";
constexpr const char* kMessage = "Canvas/StorePanel/PurchaseMessage";
constexpr const char* kVideo = "Canvas/StorePanel/PurchaseWithVideo";

struct PackShop : support::GameScenesTest {
    MainMenug& menu() { return *MainMenug::instance; }
    void openStore(int coins) {
        store->setInt("ThingsForOnce", 2);
        store->setInt("newLevelReward", coins);
        open(content::kMainMenuIndex);
        frames(1);
        ASSERT_TRUE(MainMenug::instance);
        press("Canvas/MainMenuPanel/Store");
        frames(1);
    }
    int coins() { return store->getInt("newLevelReward"); }
    // Paths count packs from 1, but other places count from 0: pack 3 is planes[2] in the
    // catalogue and 2 in "LOCKEDSELECTEDPLANESPACK". The selected plane is stored from 1, with 0
    // for the standard body, whereas the selected trail is stored from 0.
    std::string plane(int pack, const char* part) { return kPlanes + ("Pack" + std::to_string(pack)) + "/" + part; }
    std::string trail(int pack, const char* part) { return kTrails + ("Pack" + std::to_string(pack)) + "/" + part; }
};

} // namespace

TEST_F(PackShop, TheCatalogueGivesEveryPriceAndKey) {
    const menus::PackCatalogueLoad load = menus::loadPackCatalogue(HX_SOURCE_ASSETS "/config/packs.json");
    ASSERT_TRUE(load.ok()) << load.error;
    const menus::PackCatalogue& c = load.catalogue;
    // These sizes are asserted, not just expected, because the loop below indexes both lists up to
    // 3.
    ASSERT_EQ(c.planes.size(), 4u);
    ASSERT_EQ(c.trails.size(), 4u);
    const int prices[] = {100, 200, 300, 500};
    const char* keys[] = {"FirstVariationUnlock", "SecondVariationUnlock", "ThirdVariationUnlock", "FourthVariationUnlock"};
    const char* videos[] = {"", "", "planeWithAd1", "planeWithAd2"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.planes[i].price, prices[i]);
        EXPECT_EQ(c.planes[i].unlockKey.name, keys[i]);
        // A plane without a video requirement has no videoKey at all; it is compared as an empty
        // text so that all four packs fit one table.
        EXPECT_EQ(c.planes[i].videoKey ? c.planes[i].videoKey->name : "", videos[i]);
        EXPECT_EQ(c.trails[i].price, 100);
        EXPECT_TRUE(std::filesystem::exists(HX_SOURCE_ASSETS "/sprites/" + c.planes[i].picture + ".png"));
        EXPECT_TRUE(std::filesystem::exists(HX_SOURCE_ASSETS "/sprites/" + c.trails[i].picture + ".png"));
    }
    EXPECT_EQ(c.trails[3].unlockKey.name, "FourthParticleUnlock");
}

TEST_F(PackShop, ABadCatalogueIsRefusedNamingTheField) {
    // The standard body is valid in each case, so the refusal has to come from the planes or
    // trails that follow it.
    const std::string good = R"("standard": {"name": "A", "model": "plane_standard", "picture": "p0"})";
    // Each body breaks one rule and is otherwise well formed. The last one uses a key that exists,
    // but gives it to a plane and a trail at once, which shows that keys must be unique across
    // both lists and not just within one.
    struct Case {
        const char* body;
        const char* problem;
    } cases[] = {
        {R"("planes": [{"name": "B", "price": 1, "unlockKey": "NoSuchKey", "model": "m", "picture": "p"}], "trails": [])",
         "planes[0].unlockKey"},
        {R"("planes": [{"name": "B", "price": -5, "unlockKey": "FirstVariationUnlock", "model": "m", "picture": "p"}], "trails": [])",
         "planes[0].price"},
        {R"("planes": [{"name": "B", "price": 1, "unlockKey": "FirstVariationUnlock", "model": "../x", "picture": "p"}], "trails": [])",
         "planes[0].model"},
        {R"("planes": [], "trails": [{"name": "T", "price": 1, "unlockKey": "FirstParticleUnlock", "trail": 9, "picture": "p"}])",
         "trails[0].trail"},
        {R"("planes": [{"name": "B", "price": 1, "unlockKey": "FirstParticleUnlock", "model": "m", "picture": "p"}],
            "trails": [{"name": "T", "price": 1, "unlockKey": "FirstParticleUnlock", "trail": 1, "picture": "p"}])",
         "used twice"},
    };
    for (const Case& k : cases) {
        auto reader = engine::DataReader::fromText("{" + good + ", " + k.body + "}", "packs.json");
        const menus::PackCatalogueLoad load = menus::readPackCatalogue(reader);
        EXPECT_FALSE(load.ok()) << k.body;
        // Only a part of the message is matched, so the wording around the field name can change
        // without breaking the test.
        EXPECT_NE(load.error.find(k.problem), std::string::npos) << load.error;
        EXPECT_TRUE(load.catalogue.planes.empty()) << "a bad file sells nothing";
    }
}

TEST_F(PackShop, ABalanceExactlyAtThePriceBuysPlainPacksAndEveryTrail) {
    // 300 coins pay for pack 1 at 100 and pack 2 at 200 with nothing left over, so the second
    // purchase tests a balance equal to the price.
    openStore(300);
    press(plane(1, "Locked"));
    EXPECT_EQ(coins(), 200);
    press(plane(2, "Locked"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getInt("FirstVariationUnlock"), 1);
    EXPECT_EQ(store->getInt("SecondVariationUnlock"), 1);
    EXPECT_FALSE(shown(plane(1, "Locked")));
    EXPECT_TRUE(shown(plane(1, "Unlocked")));
    EXPECT_FALSE(shown(kMessage)) << "a purchase shows no message";

    press("Canvas/StorePanel/Tabs/TrailsTab");
    EXPECT_FALSE(shown(kPlanes));
    for (int pack = 1; pack <= 4; ++pack) {
        // The balance is set back to 100, the price of one trail, before each press. Trails 3 and
        // 4 sell without any video flag, unlike planes 3 and 4.
        store->setInt("newLevelReward", 100);
        press(trail(pack, "Locked"));
        EXPECT_EQ(coins(), 0) << pack;
        EXPECT_TRUE(shown(trail(pack, "Unlocked"))) << pack;
    }
    EXPECT_FALSE(shown(kMessage));
}

TEST_F(PackShop, VideoPacksOpenTheVideoPanelWithoutTheFlagAndBuyWithIt) {
    // 300 is exactly the price of pack 3, so coins are not the obstacle and the missing video flag
    // alone decides the outcome.
    openStore(300);
    press(plane(3, "Locked"));
    EXPECT_EQ(coins(), 300) << "nothing charged";
    EXPECT_TRUE(shown(kVideo));
    EXPECT_FALSE(shown(kMessage));
    // The pack waiting for its video is remembered by its index from 0, so pack 3 is stored as 2.
    EXPECT_EQ(store->getInt("LOCKEDSELECTEDPLANESPACK"), 2);
    ASSERT_TRUE(menus::JustToCheck::Instance);
    EXPECT_TRUE(menus::JustToCheck::Instance->Possibe);
    press(std::string(kVideo) + "/Box/Close");
    EXPECT_FALSE(shown(kVideo));

    // Setting the flag stands for a watched video. The same button now takes the 300 coins and
    // unlocks the pack.
    store->setInt("planeWithAd1", 1);
    press(plane(3, "Locked"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getInt("ThirdVariationUnlock"), 1);
    EXPECT_FALSE(shown(kVideo));
}

TEST_F(PackShop, TooFewCoinsShowTheMessageAndChargeNothing) {
    openStore(250);
    // The coin check wins over the video check: with 250 of the 300 coins the message appears and
    // the video panel stays shut.
    press(plane(3, "Locked")); // no video watched either: the coins are what is missing
    EXPECT_TRUE(shown(kMessage));
    EXPECT_EQ(text(std::string(kMessage) + "/Box/Text"), "You Don't Have Enough Coins");
    EXPECT_FALSE(shown(kVideo));
    EXPECT_EQ(coins(), 250);
    press(std::string(kMessage) + "/Box/Ok");
    EXPECT_FALSE(shown(kMessage));
}

// The video grant unlocks the pack and then buys it again through the same action.
TEST_F(PackShop, TheRepeatedPurchaseAfterTheVideoGrantChargesIfItCan) {
    for (int balance : {450, 120}) {
        SCOPED_TRACE(balance);
        // Both flags are stored before the menu opens, which is the state the grant leaves behind:
        // video watched and pack already unlocked.
        store->setInt("planeWithAd1", 1);
        store->setInt("ThirdVariationUnlock", 1);
        openStore(balance);
        // The action is called directly with index 2, which is pack 3. It charges even though the
        // pack is unlocked.
        menu().LockedPlanesPackSelection(2);
        // 450 drops to 150, while 120 is too little and stays 120. The shortfall is silent here,
        // unlike the message a locked pack gives when coins are missing.
        EXPECT_EQ(coins(), balance >= 300 ? balance - 300 : balance);
        EXPECT_FALSE(shown(kMessage));
        EXPECT_FALSE(shown(kVideo));
    }
}

TEST_F(PackShop, CheckMarksFollowTheSelectionButNotTheStandardBody) {
    // The keys are written before openStore() because the buttons are refreshed when the menu is
    // created.
    store->setInt("FirstVariationUnlock", 1);
    store->setInt("SecondVariationUnlock", 1);
    openStore(0);
    EXPECT_TRUE(shown(plane(2, "Unlocked"))) << "refreshed when the menu is created";
    EXPECT_EQ(text(plane(2, "Unlocked/Label")), "SELECT");
    press(plane(2, "Unlocked"));
    EXPECT_EQ(store->getInt("SELECTEDPLANESPACK"), 2);
    EXPECT_TRUE(shown(plane(2, "CheckMark")));
    EXPECT_EQ(text(plane(2, "Unlocked/Label")), "SELECTED") << "the mark names the selected pack's button";
    press(plane(1, "Unlocked"));
    // Selecting a pack must also clear the mark and label of the one selected before, so both
    // packs are checked after the second press.
    EXPECT_FALSE(shown(plane(2, "CheckMark")));
    EXPECT_TRUE(shown(plane(1, "CheckMark")));
    EXPECT_EQ(text(plane(2, "Unlocked/Label")), "SELECT");
    EXPECT_EQ(text(plane(1, "Unlocked/Label")), "SELECTED");
    // The standard body stores 0 but leaves pack 1 marked, so the check mark alone does not tell
    // which body is in use.
    press(std::string(kPlanes) + "Standard/Select");
    EXPECT_EQ(store->getInt("SELECTEDPLANESPACK"), 0);
    EXPECT_TRUE(shown(plane(1, "CheckMark"))) << "the previous mark stays";
    EXPECT_EQ(text(plane(1, "Unlocked/Label")), "SELECTED");
}

TEST_F(PackShop, TheSelectedTrailReadsSelectedEachTimeTheStoreOpens) {
    store->setInt("SecondParticleUnlock", 1);
    // Trails are stored by index from 0, so 1 selects trail pack 2.
    store->setInt("SELECTEDPARTICLESPACK", 1);
    openStore(0);
    press("Canvas/StorePanel/Tabs/TrailsTab");
    EXPECT_EQ(text(trail(2, "Unlocked/Label")), "SELECTED");
    // Closing and reopening within one menu covers the marks of a store that is shown again
    // without the scene being loaded again.
    press("Canvas/StorePanel/Close");
    frames(1);
    ASSERT_FALSE(shown("Canvas/StorePanel"));
    press("Canvas/MainMenuPanel/Store");
    frames(1);
    press("Canvas/StorePanel/Tabs/TrailsTab");
    EXPECT_EQ(text(trail(2, "Unlocked/Label")), "SELECTED") << "a store shown again shows its marks again";
}

TEST_F(PackShop, TheSwipeSceneServesTheSameShop) {
    store->setInt("newLevelReward", 150);
    // This test skips openStore(), since that helper loads the main menu; here the shop hangs in
    // the play scene and starts hidden.
    open(content::kGamePlayIndex);
    frames(2);
    ASSERT_TRUE(MainMenug::instance);
    EXPECT_TRUE(MainMenug::instance->Gameplay);
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    press("Canvas/InGame/Shop");
    frames(1);
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_EQ(text("Canvas/StorePanel/Coins/Amount"), "150");
    press(plane(1, "Locked"));
    // A frame passes before the label is read. The purchase of pack 1 takes 100 from 150, which
    // leaves the 50 shown.
    frames(1);
    EXPECT_EQ(text("Canvas/StorePanel/Coins/Amount"), "50");
    press("Canvas/StorePanel/Close");
    EXPECT_FALSE(shown("Canvas/StorePanel"));
}

TEST_F(PackShop, PiecesWearTheChosenBodyAndTheHighestUnlockedTrail) {
    // A stored plane value of 3 turns on Body3, with Body0 standing for the standard body, and the
    // model comes from planes[2].
    store->setInt("SELECTEDPLANESPACK", 3);
    store->setInt("FourthParticleUnlock", 1);
    store->setInt("SecondParticleUnlock", 1); // bought later: pack 4 stays in use
    // The trail selection is set to pack 2 on purpose: the pieces still use Trail4, so the highest
    // unlocked trail decides and not the selection.
    store->setInt("SELECTEDPARTICLESPACK", 1);
    open(content::kGamePlayIndex);
    frames(10);
    engine::Object& car = at("Level1/Lot/Car0");
    // All five bodies exist under the car, and exactly one may be active; otherwise two models
    // would be drawn in the same place.
    for (int b = 0; b < 5; ++b) EXPECT_EQ(at("Level1/Lot/Car0/Body" + std::to_string(b)).activeSelf(), b == 3) << b;
    auto* vfx = car.getComponent<Game::CarVFXController>();
    ASSERT_NE(vfx, nullptr);
    ASSERT_TRUE(vfx->_moveVFX);
    EXPECT_EQ(vfx->_moveVFX->object().name(), "Trail4");
    auto* body = at("Level1/Lot/Car0/Body3").getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mesh->name(), menus::packCatalogue(engine).planes[2].model) << "the catalogue's model";
}
