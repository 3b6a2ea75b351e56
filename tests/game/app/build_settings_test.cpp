// The build settings file: the shipped one is valid, and bad content gets a message naming the field.
#include "app/build_settings.h"
#include "platform/core/data_reader.h"

#include <gtest/gtest.h>

namespace {

// Loads build settings along two routes: the shipped file from disk, and a small valid text that
// is damaged by one replacement per case before it is read. Both give a result with ok(), an error
// text and the settings. The text route names its DataReader, and the error has to start with that
// name. A refused text must leave the settings unfilled.
constexpr const char* kGood = R"({
  "links": {
    "rateUs": "https://a.example/rate", "moreGames": "https://a.example/dev",
    "privacyPolicy": "https://hangarix.example/privacy", "termsConditions": "https://hangarix.example/terms",
    "otherGames": {"levelComplete": ["https://b.example/1"],
                   "tapMode": ["https://b.example/1", "https://b.example/2"], "challenges": []}
  },
  "adverts": {"testMode": true, "adaptiveBanner": "unit-a", "bigBanner": "unit-b", "interstitial": "unit-i",
              "rewarded": "unit-r", "rewardedInterstitial": "unit-ri"}
})";

} // namespace

TEST(BuildSettings, TheShippedFileIsValid) {
    auto load =
        app::loadBuildSettings(std::filesystem::path(HX_SOURCE_ASSETS) / "config/build_settings.json");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.settings.privacyPolicyLink.rfind("https://", 0), 0u);
    EXPECT_EQ(load.settings.levelCompleteGameLinks.size(), 6u);
    EXPECT_EQ(load.settings.tapModeGameLinks.size(), 2u);
    EXPECT_FALSE(load.settings.adverts.interstitial.empty());
}

TEST(BuildSettings, BadContentIsRefusedWithThePlaceNamed) {
    const std::string good = std::string(kGood);
    struct Case {
        std::string from, to, message;
    };
    // A message is a fragment that must occur in the error. List entries are named by zero-based
    // index, so damaging the second tapMode link is reported as tapMode[1].
    const Case cases[] = {
        {"\"https://hangarix.example/terms\"", "\"javascript:alert(1)\"",
         "field 'links.termsConditions': expected an http or https link"},
        {"\"https://b.example/2\"", "\"file:///etc/passwd\"", "field 'links.otherGames.tapMode[1]'"},
        {"\"rateUs\"", "\"rateUS\"", "links"},
        {"\"interstitial\": \"unit-i\"", "\"interstitial\": \"\"", "field 'adverts.interstitial'"},
        {"\"testMode\": true", "\"testMode\": \"yes\"", "field 'adverts.testMode'"},
        {"\"adverts\"", "\"advert\"", "adverts"},
        {"{", "[", "build_settings.json"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Only the first match is replaced, so the "{" row turns just the outermost brace into
        // "[".
        size_t at = text.find(c.from);
        // Without this stop, a row that no longer matches kGood would test undamaged text.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        auto reader = engine::DataReader::fromText(text, "build_settings.json");
        auto load = app::readBuildSettings(reader);
        EXPECT_FALSE(load.ok()) << c.to;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
        EXPECT_EQ(load.error.rfind("build_settings.json", 0), 0u) << load.error;
        // In most rows rateUs stands before the damaged place, so a reader that filled the
        // settings as it went would leave this link set.
        EXPECT_TRUE(load.settings.rateUsLink.empty()) << "nothing half-read";
    }
    auto missing = app::loadBuildSettings("/nonexistent/build_settings.json");
    EXPECT_FALSE(missing.ok());
}
