// Fuzzes the build settings reader: any text gives settings or one message naming the file and field,
// never a crash, and accepted settings hold only links the device may open.
#include "app/build_settings.h"
#include "platform/core/data_reader.h"
#include "platform/services/device.h"

#include "check.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto reader = engine::DataReader::fromText(text, "build_settings.json");
    app::BuildSettingsLoad load = app::readBuildSettings(reader);
    if (!load.ok()) {
        check(load.error.starts_with("build_settings.json"));
        return 0;
    }
    const app::BuildSettings& s = load.settings;
    for (const std::string* link : {&s.rateUsLink, &s.moreGamesLink, &s.privacyPolicyLink, &s.termsConditionsLink})
        check(engine::isOpenableUrl(*link));
    for (const auto* list : {&s.levelCompleteGameLinks, &s.tapModeGameLinks, &s.challengeGameLinks})
        for (const std::string& link : *list) check(engine::isOpenableUrl(link));
    return 0;
}
