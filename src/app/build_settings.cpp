/*
 * Turns the settings document into a BuildSettings and keeps the one in use with the engine.
 * readBuildSettings walks the two sections while the read helpers check single values and report
 * problems on their node; the reader is asked for its error once, at the end. Loading does not put
 * anything to use: the result has to be passed to setBuildSettings before buildSettings returns
 * it.
 */
#include "app/build_settings.h"

#include "platform/core/data_reader.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "platform/services/house_adverts.h"

namespace app {
namespace {

// Wrapped as an engine system so the settings belong to one Engine and not to a global variable.
struct BuildSettingsSlot : engine::System {
    BuildSettings settings;
};

std::string readLink(const engine::DataNode& node, std::string_view key) {
    engine::DataNode link = node.required(key);
    std::string url = link.asString();
    // Only a real string gets the link check, so a missing or mistyped value is not also reported
    // as a bad link.
    if (!link.value() || !link.value()->isString()) return url;
    if (!engine::isOpenableUrl(url))
        link.fail("expected an http or https link without spaces, found " + engine::json::quoted(url));
    return url;
}

// Each bad link is reported on its own item, so the error can point at the entry and not just at
// the list.
std::vector<std::string> readLinks(const engine::DataNode& node, std::string_view key) {
    std::vector<std::string> out;
    engine::DataNode list = node.required(key);
    for (engine::DataNode item : list.asArray(32)) {
        std::string url = item.asString();
        if (item.value() && item.value()->isString() && !engine::isOpenableUrl(url))
            item.fail("expected an http or https link without spaces, found " + engine::json::quoted(url));
        out.push_back(std::move(url));
    }
    return out;
}

std::string readUnit(const engine::DataNode& node, std::string_view key) {
    engine::DataNode unit = node.required(key);
    std::string id = unit.asString();
    if (!unit.value() || !unit.value()->isString()) return id;
    // A single flag gathers the length and character checks, so an identifier with several faults
    // is reported once.
    bool plain = !id.empty() && id.size() <= 200;
    // The cast matters where char is signed: byte 0xC3 would be -61 there and pass for a control
    // character. As written, only bytes up to the space and 0x7f are refused.
    for (char c : id)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) plain = false;
    if (!plain)
        unit.fail("expected an advert unit identifier (1 to 200 characters, no spaces), found " +
                  engine::json::quoted(id));
    return id;
}

} // namespace

BuildSettingsLoad readBuildSettings(engine::DataReader& reader) {
    BuildSettingsLoad out;
    BuildSettings& s = out.settings;
    engine::DataNode root = reader.root();
    root.rejectUnknownFields({"links", "adverts"});

    engine::DataNode links = root.requiredObject("links");
    links.rejectUnknownFields({"rateUs", "moreGames", "privacyPolicy", "termsConditions", "otherGames"});
    s.rateUsLink = readLink(links, "rateUs");
    s.moreGamesLink = readLink(links, "moreGames");
    s.privacyPolicyLink = readLink(links, "privacyPolicy");
    s.termsConditionsLink = readLink(links, "termsConditions");
    engine::DataNode others = links.requiredObject("otherGames");
    others.rejectUnknownFields({"levelComplete", "tapMode", "challenges"});
    s.levelCompleteGameLinks = readLinks(others, "levelComplete");
    s.tapModeGameLinks = readLinks(others, "tapMode");
    s.challengeGameLinks = readLinks(others, "challenges");

    engine::DataNode adverts = root.requiredObject("adverts");
    // This matters most for the optional "houseFill": a misspelt name would otherwise look like an
    // absent one and quietly leave the default "always".
    adverts.rejectUnknownFields(
        {"testMode", "adaptiveBanner", "bigBanner", "interstitial", "rewarded", "rewardedInterstitial", "houseFill"});
    s.adverts.testMode = adverts.requiredBool("testMode");
    s.adverts.adaptiveBanner = readUnit(adverts, "adaptiveBanner");
    s.adverts.bigBanner = readUnit(adverts, "bigBanner");
    s.adverts.interstitial = readUnit(adverts, "interstitial");
    s.adverts.rewarded = readUnit(adverts, "rewarded");
    s.adverts.rewardedInterstitial = readUnit(adverts, "rewardedInterstitial");
    // The only field that may be absent. When present it must also parse as a fill rule, and the
    // parser's reason goes into the message.
    if (engine::DataNode fill = adverts.optional("houseFill"); fill.value()) {
        s.adverts.houseFill = fill.asString();
        std::string why;
        if (fill.value()->isString() && !engine::HouseFill::parse(s.adverts.houseFill, &why))
            fill.fail(why + ", found " + engine::json::quoted(s.adverts.houseFill));
    }

    // One problem anywhere discards everything read, so a caller gets either complete settings or
    // the defaults with an error, not a mixture.
    if (!reader.ok()) out = {BuildSettings{}, reader.error()};
    return out;
}

BuildSettingsLoad loadBuildSettings(const std::filesystem::path& file) {
    auto reader = engine::DataReader::fromFile(file.string());
    return readBuildSettings(reader);
}

const BuildSettings& buildSettings(engine::Engine& engine) {
    return engine.system<BuildSettingsSlot>().settings;
}

// Assigns into the existing slot, so a reference kept from buildSettings shows the new values.
void setBuildSettings(engine::Engine& engine, BuildSettings settings) {
    engine.system<BuildSettingsSlot>().settings = std::move(settings);
}

} // namespace app
