// The key catalogue, Data, the preferences object and stored indexes.
#include "ads/ads_manager.h"
#include "platform/core/object.h"
#include "store/data.h"
#include "store/preferences.h"
#include "store/stored.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

#include <set>

using namespace store;
using support::GameTest;

namespace {
using StoreTest = GameTest;
}

// The expected numbers are fallbacks: the store has no entries yet, so a read finds nothing and
// answers with the key's own default. A change to a default in the catalogue must be matched here.
TEST_F(StoreTest, FreshInstallReadsTheCatalogueDefaults) {
    EXPECT_EQ(getInt(keys::newLevelReward), 0) << "coins";
    EXPECT_EQ(Data::heliPowerup(), 4);
    EXPECT_EQ(Data::rewardAddingModeTwo(), 15);
    EXPECT_EQ(Data::currentLevelCompleteReward(), 20);
    EXPECT_EQ(getInt(keys::VibratePreference), 1);
    EXPECT_EQ(getInt(keys::SELECTEDPLANESPACK), 0) << "standard body";
    EXPECT_EQ(getInt(keys::CurrentLevel), 0);
    // A plain loop over keys needs the name in the message, or a failure would not tell which key
    // was wrong.
    for (const IntKey& k :
         {keys::FirstVariationUnlock, keys::SecondVariationUnlock, keys::ThirdVariationUnlock,
          keys::FourthVariationUnlock, keys::FirstParticleUnlock, keys::SecondParticleUnlock,
          keys::ThirdParticleUnlock, keys::FourthParticleUnlock})
        EXPECT_EQ(getInt(k), 0) << k.name;
    // Keys that nothing writes.
    for (const IntKey& k :
         {keys::UnlockedLevels, keys::nextLevelReward, keys::DisableHurdles, keys::HammerValue,
          keys::ParticleUnlocked, keys::FifthParticleUnlock, keys::ModeLevel, keys::Level, keys::playerImage})
        EXPECT_EQ(getInt(k), 0) << k.name;
    EXPECT_EQ(getString(keys::name), "");
    EXPECT_FALSE(Data::bossLevelPlayPressed());
    EXPECT_TRUE(store->entries().empty()) << "reading writes nothing";
}

// The names share one space in the store, so two keys of the same text would overwrite each
// other's value. insert() reports false in second for a name already in the set, which is how a
// repeat shows.
TEST_F(StoreTest, CatalogueNamesAreUniqueAndLookAlikeKeysStayApart) {
    std::set<std::string_view> names;
    for (const IntKey& k : keys::allInt)
        EXPECT_TRUE(names.insert(k.name).second) << "twice: " << k.name;
    // allInt holds the integer keys, so the string key is checked apart. If an integer key had the
    // same text, writing the string would make that integer read as its default.
    EXPECT_FALSE(names.count(keys::name.name));

    // The two names differ by the LOCKED prefix and a doubled S. Writing 3 under one must leave
    // the other both at its default and absent from the store.
    setInt(keys::SELECTEDPARTICLESPACK, 3);
    EXPECT_EQ(getInt(keys::LOCKEDSELECTEDPARTICLESSPACK), 0);
    EXPECT_FALSE(store->hasKey("LOCKEDSELECTEDPARTICLESSPACK"));
    EXPECT_EQ(store->getInt("SELECTEDPARTICLESPACK"), 3);
}

TEST_F(StoreTest, DataPropertiesGoStraightToTheirKeys) {
    // Data::cash and its like are overloaded names. The types of these two pointers choose the
    // overload, so the same name written twice in a row of the table gives first the getter, then
    // the setter.
    struct Case {
        int (*get)();
        void (*set)(int);
        const char* key;
    };
    const Case cases[] = {
        {Data::cash, Data::cash, "cash"},
        {Data::currentLevelCompleteReward, Data::currentLevelCompleteReward, "currentLevelCompleteReward"},
        {Data::levelNo, Data::levelNo, "levelNo"},
        {Data::modeTwoLevelsCompleted, Data::modeTwoLevelsCompleted, "modeTwoLevelsCompleted"},
        {Data::rewardAddingModeTwo, Data::rewardAddingModeTwo, "rewardAddingModeTwo"},
        {Data::heliPowerup, Data::heliPowerup, "heliPowerup"},
        {Data::heliPowerupTutorial, Data::heliPowerupTutorial, "heliPowerupTutorial"},
        {Data::planeWithAd1, Data::planeWithAd1, "planeWithAd1"},
        {Data::planeWithAd2, Data::planeWithAd2, "planeWithAd2"},
        {Data::particlesWithAd1, Data::particlesWithAd1, "particlesWithAd1"},
        {Data::particlesWithAd2, Data::particlesWithAd2, "particlesWithAd2"},
        {Data::particlesWithAd3, Data::particlesWithAd3, "particlesWithAd3"},
        {Data::particlesWithAd4, Data::particlesWithAd4, "particlesWithAd4"},
    };
    // The value grows by one per row, so cash gets 101 and the last row 113. A property wired to
    // its neighbour's key would then show a wrong number.
    int value = 100;
    for (const Case& c : cases) {
        c.set(++value);
        // The default of -1 tells a missing key from a written one, as no row writes -1.
        EXPECT_EQ(store->getInt(c.key, -1), value) << c.key;
        store->setInt(c.key, -value); // no cache: a write behind its back is read
        EXPECT_EQ(c.get(), -value) << c.key;
    }
    // Equal sizes show that the setters wrote their own keys and nothing besides.
    EXPECT_EQ(store->entries().size(), std::size(cases));
}

// The flag belongs to the running engine and not to the store, so it must not be turned into a
// stored key: a restart would then find it still set.
TEST_F(StoreTest, BossFlagIsForgottenByTheNextStartOfTheApp) {
    Data::bossLevelPlayPressed(true);
    EXPECT_TRUE(Data::bossLevelPlayPressed());
    {
        // While this second engine lives, Data reads from it. When the block ends, the fixture's
        // engine is the current one again and still has its flag set.
        engine::Engine relaunched;
        // Both engines share one store, so a false reading proves the flag was not saved there.
        relaunched.setSettings(store);
        EXPECT_FALSE(Data::bossLevelPlayPressed());
    }
    EXPECT_TRUE(Data::bossLevelPlayPressed());
}

TEST_F(StoreTest, InterstitialNeedsTheManagerAndAdvertsNotRemoved) {
    Data::ShowInterstitial(); // no manager: nothing happens
    engine::Object& o = engine.world().createObject("ads");
    auto& ads = o.addComponent<ads::AdsManager>();
    Data::ShowInterstitial();
    EXPECT_EQ(ads.interstitialRequests, 1);
    // The manager is still present, so the count staying at 1 is due to the key alone.
    setInt(keys::RemoveAds, 1);
    Data::ShowInterstitial();
    EXPECT_EQ(ads.interstitialRequests, 1);
    // Adverts are switched on again first, so that the missing manager is the one thing left to
    // stop the last call. The ads reference points into the destroyed object and must not be read
    // after the next line, which is why no count is checked.
    setInt(keys::RemoveAds, 0);
    engine.world().destroy(o);
    Data::ShowInterstitial(); // a destroyed manager reads as absent
}

// Instance() hands out a separate object filled from the store at that moment. A setter saves the
// fields of its own object, so two objects held at once can overwrite each other's changes.
TEST_F(StoreTest, PreferencesAreReadAfreshOnEveryAccess) {
    Preferences first = Preferences::Instance();
    first.Mode(4);
    EXPECT_EQ(Preferences::Instance().Mode(), 4);
    // A write straight to the store, as the mode purchase does with the score.
    store->setInt("_score", 12000);
    EXPECT_EQ(Preferences::Instance().Score(), 12000);
    EXPECT_EQ(first.Score(), 0) << "an object taken earlier keeps what it loaded";
    // This object loaded a score of 0 before 12000 was written. Setting the sound saves that old 0
    // too, and the 12000 is lost, so take a new Instance() before a write.
    first.sound(1);
    EXPECT_EQ(Preferences::Instance().Sound(), 1) << "two names, one field";
    EXPECT_EQ(store->getInt("_score"), 0) << "a write through an older object saves its whole view";
    for (const char* key :
         {"_sound", "_Level", "_LevelUnlock", "_LevelMission", "_LevelUnlockMission", "_Mode", "_score",
          "_carId", "_MediKit", "_Greanade", "_SkyBox", "_Gun", "_Env", "_carEngine", "_carSticker"})
        EXPECT_TRUE(store->hasKey(key)) << key;
    // One entry for each name in the list above: sound and Sound share "_sound" and add no
    // sixteenth.
    EXPECT_EQ(store->entries().size(), 15u);
}

// This test builds its own engine and store instead of using the fixture, because it needs a
// directory it can open a second time to see what reached the disk.
TEST(PreferencesReset, ReturnsEveryKeyToItsDefaultAndMakesThatDurable) {
    // Declared first so that it is destroyed last, after the store that uses its path.
    support::TempDir dir;
    engine::Engine engine;
    auto store = std::make_shared<engine::SettingsStore>(dir.path());
    engine.setSettings(store);
    // Adding 7 to the fallback keeps every key away from its default, so a key that Reset() missed
    // would be caught. The score, with a fallback of 0, becomes 7.
    for (const IntKey& k : keys::allInt)
        setInt(k, k.fallback + 7);
    setString(keys::name, "Ada");
    // The changed values must be on disk before the reset. Without this flush the reopened store
    // would be empty even if Reset() had cleared memory alone.
    ASSERT_TRUE(store->flush());

    Preferences p = Preferences::Instance();
    EXPECT_EQ(p.Score(), 7);
    p.Reset();
    EXPECT_EQ(p.Score(), 0) << "reloaded from the empty store";
    for (const IntKey& k : keys::allInt)
        EXPECT_EQ(getInt(k), k.fallback) << k.name;
    EXPECT_EQ(getString(keys::name), "");
    EXPECT_FALSE(store->dirty()) << "flushed at once";
    // A second store on the same directory sees what was saved, not what the first one holds in
    // memory.
    engine::SettingsStore reopened(dir.path());
    EXPECT_TRUE(reopened.entries().empty());
}

TEST_F(StoreTest, StoredIndexOutOfRangeHasADocumentedReading) {
    // The keys are built here and not taken from the catalogue, so the fallback each rule works
    // with is in plain view: 0 when none is given, 1 for withDefault.
    constexpr IntKey pack{"SELECTEDPLANESPACK"};
    constexpr IntKey level{"CurrentLevel"};
    constexpr IntKey withDefault{"newCurrentLevel", 1};
    struct Case {
        IntKey key;
        int stored;
        int count;
        OutOfRange rule;
        int expected;
    };
    // UseDefault gives the key's fallback, unless that is out of range too: 9 of 3 gives 1, but
    // with a count of 1 the only index is 0, so the fallback 1 gives way to 0. Clamp goes to the
    // nearer end: 250 of 200 gives 199 and -4 gives 0. A count of 0 reads as 0, which is no valid
    // index, so callers with an empty list must check for it.
    const Case cases[] = {
        {pack, 3, 5, OutOfRange::UseDefault, 3},        {pack, 5, 5, OutOfRange::UseDefault, 0},
        {pack, -1, 5, OutOfRange::UseDefault, 0},       {withDefault, 9, 3, OutOfRange::UseDefault, 1},
        {withDefault, 9, 1, OutOfRange::UseDefault, 0}, {level, 250, 200, OutOfRange::Clamp, 199},
        {level, -4, 200, OutOfRange::Clamp, 0},         {level, 7, 0, OutOfRange::Clamp, 0},
    };
    for (const Case& c : cases) {
        setInt(c.key, c.stored);
        EXPECT_EQ(storedIndex(c.key, c.count, c.rule), c.expected) << c.key.name << " = " << c.stored;
        EXPECT_EQ(getInt(c.key), c.stored) << "the stored value is left alone";
    }
    // The table above has already logged warnings for this key. Clearing them, and storing 12, a
    // value not used there, leaves just the new warning to count.
    logs.clear();
    setInt(pack, 12);
    for (int i = 0; i < 3; ++i)
        storedIndex(pack, 5, OutOfRange::UseDefault);
    EXPECT_EQ(logs.count("\"SELECTEDPLANESPACK\" = 12 is outside 0..4"), 1u)
        << "one warning, not one a frame";
}

// Readers keep what they read until the store changes: every way the store can change (a write through
// the store itself, a write of another key, a wipe, another store swapped in, a loaded file) is seen at
// the next read, and a key of the same text from another buffer reads the same value.
TEST_F(StoreTest, ReadsFollowEveryChangeOfTheStore) {
    EXPECT_EQ(getInt(keys::HammerCount), 0);
    // Writes to the store directly, so a reader that noticed changes only through store::setInt
    // would still answer 0.
    store->setInt("HammerCount", 3);
    EXPECT_EQ(getInt(keys::HammerCount), 3) << "written past the catalogue";
    EXPECT_EQ(getInt(keys::HammerCount, 9), 3);
    // A value of another type counts as no integer: the read falls back to the key's default, or
    // to the 9 passed by the caller.
    store->setString("HammerCount", "x");
    EXPECT_EQ(getInt(keys::HammerCount), 0) << "now a string: the default";
    EXPECT_EQ(getInt(keys::HammerCount, 9), 9);
    setInt(keys::HammerCount, 5);
    // The key refers to the characters of this string. Both words have eleven letters, so after
    // the assignment address and length can be the same while the text differs. A lookup that
    // compared only those would wrongly answer 5.
    std::string text = "HammerCount";
    EXPECT_EQ(getInt(IntKey{text}), 5);
    text = "HammerPower";
    EXPECT_EQ(getInt(IntKey{text}), 0) << "same buffer, other text";
    store->deleteAll();
    EXPECT_EQ(getInt(keys::HammerCount), 0) << "wiped";

    // Leaves 7 in the fixture's store, to be found again when that store is put back at the end.
    setInt(keys::HammerCount, 7);
    auto other = std::make_shared<engine::SettingsStore>();
    engine.setSettings(other);
    EXPECT_EQ(getInt(keys::HammerCount), 0) << "another store";
    other->setInt("HammerCount", 2);
    EXPECT_EQ(getInt(keys::HammerCount), 2);

    support::TempDir dir;
    {
        // The inner block ends the life of the writing store before another one loads its file.
        engine::SettingsStore saved(dir.path());
        saved.setInt("HammerCount", 4);
        ASSERT_TRUE(saved.flush());
    }
    engine.setSettings(std::make_shared<engine::SettingsStore>(dir.path()));
    EXPECT_EQ(getInt(keys::HammerCount), 4) << "loaded from the file";
    engine.setSettings(store);
    EXPECT_EQ(getInt(keys::HammerCount), 7);
}
