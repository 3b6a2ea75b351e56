// Settings of the build: the web and store links and the advert unit identifiers, read and validated
// from assets/config/build_settings.json. The settings in use live with the engine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class DataReader;
class Engine;
} // namespace engine

namespace app {

struct AdvertSettings {
    bool testMode = true;
    std::string adaptiveBanner;
    std::string bigBanner;
    std::string interstitial;
    std::string rewarded;
    std::string rewardedInterstitial;
    // The offline house adverts' fill: "always", "never" or "fail every N".
    std::string houseFill = "always";
};

struct BuildSettings {
    std::string rateUsLink;    // the game's own store page
    std::string moreGamesLink; // the maker's developer page
    std::string privacyPolicyLink;
    std::string termsConditionsLink;
    // Store pages of other games, by the screen that offers them.
    std::vector<std::string> levelCompleteGameLinks;
    std::vector<std::string> tapModeGameLinks;
    std::vector<std::string> challengeGameLinks;
    AdvertSettings adverts;
};

struct BuildSettingsLoad {
    BuildSettings settings;
    // Empty when the file was good: else "FILE: field 'PATH': problem".
    std::string error;
    bool ok() const { return error.empty(); }
};

BuildSettingsLoad readBuildSettings(engine::DataReader& reader);
BuildSettingsLoad loadBuildSettings(const std::filesystem::path& file);

// The settings in use; all links and identifiers are empty until some are set (link buttons then
// refuse to open anything, and say so in the log).
const BuildSettings& buildSettings(engine::Engine& engine);
void setBuildSettings(engine::Engine& engine, BuildSettings settings);

} // namespace app
