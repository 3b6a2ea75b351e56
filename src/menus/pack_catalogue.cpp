/*
 * Turns the pack list in a JSON file into a checked PackCatalogue and keeps one copy for the
 * running engine. packCatalogue loads it on first use through loadPackCatalogue and
 * readPackCatalogue, then answers from its slot. Reading goes on past a bad field, and the
 * reader's state is tested once at the end, so a catalogue comes out either complete or empty.
 */
#include "menus/pack_catalogue.h"

#include "platform/core/data_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace menus {
namespace {

constexpr int kMaxPrice = 1000000;

// A model or sprite name: it becomes a file name under the assets, so no paths.
std::string readAssetName(const engine::DataNode& node, std::string_view key) {
    // A field that is missing or not a string leaves before the spelling test, so it is not also
    // reported as a badly spelt name.
    engine::DataNode field = node.required(key);
    std::string name = field.asString();
    if (!field.value() || !field.value()->isString()) return name;
    // "plane_2" passes; "Plane.png" fails on the capital and the dot, and an empty name fails on
    // its length.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
    if (!plain)
        field.fail("expected an asset name (1 to 64 of a-z, 0-9 and _), found " + engine::json::quoted(name));
    return name;
}

// Gives a default key on failure so that the caller can read on; the failed node keeps that key
// from leaving readPackCatalogue.
store::IntKey readKey(const engine::DataNode& node) {
    std::string name = node.asString();
    if (!node.value() || !node.value()->isString()) return {};
    std::optional<store::IntKey> key = intKeyNamed(name);
    if (!key) node.fail("expected a stored integer key of the game, found " + engine::json::quoted(name));
    return key.value_or(store::IntKey{});
}

// Held by the engine as a system, so each engine has its own catalogue. The optional tells "not
// read yet" from "read, but empty".
struct CatalogueSlot : engine::System {
    std::optional<PackCatalogue> catalogue;
};

} // namespace

std::optional<store::IntKey> intKeyNamed(std::string_view name) {
    for (const store::IntKey& k : store::keys::allInt)
        if (k.name == name) return k;
    return std::nullopt;
}

// Plane packs start at body 1, so body 3 is planes[2]. With only two packs in the file, body 3
// gives an empty string.
std::string PackCatalogue::bodyModel(int b) const {
    if (b == 0) return standardModel;
    if (b < 1 || b > int(planes.size())) return {};
    return planes[size_t(b - 1)].model;
}

PackCatalogueLoad readPackCatalogue(engine::DataReader& reader) {
    PackCatalogueLoad out;
    PackCatalogue& c = out.catalogue;
    engine::DataNode root = reader.root();
    root.rejectUnknownFields({"standard", "planes", "trails"});

    engine::DataNode standard = root.requiredObject("standard");
    standard.rejectUnknownFields({"name", "model", "picture"});
    c.standardName = standard.requiredString("name");
    c.standardModel = readAssetName(standard, "model");
    c.standardPicture = readAssetName(standard, "picture");

    // The order in the file matters: a pack's position is its lock index and, plus one, its body
    // number.
    for (engine::DataNode item : root.requiredArray("planes", PackCatalogue::kMaxPacks)) {
        item.rejectUnknownFields({"name", "price", "unlockKey", "videoKey", "model", "picture"});
        PlanePack p;
        p.name = item.requiredString("name");
        p.price = item.requiredInt("price", 0, kMaxPrice);
        p.unlockKey = readKey(item.required("unlockKey"));
        // A pack without this field keeps an empty optional, which means no video is asked for; a
        // field that is there must name a known key.
        if (engine::DataNode video = item.optional("videoKey"); video.present()) p.videoKey = readKey(video);
        p.model = readAssetName(item, "model");
        p.picture = readAssetName(item, "picture");
        c.planes.push_back(std::move(p));
    }
    for (engine::DataNode item : root.requiredArray("trails", PackCatalogue::kMaxPacks)) {
        item.rejectUnknownFields({"name", "price", "unlockKey", "trail", "picture"});
        TrailPack t;
        t.name = item.requiredString("name");
        t.price = item.requiredInt("price", 0, kMaxPrice);
        t.unlockKey = readKey(item.required("unlockKey"));
        t.trail = item.requiredInt("trail", 1, PackCatalogue::kTrails);
        t.picture = readAssetName(item, "picture");
        c.trails.push_back(std::move(t));
    }
    // Two packs on one key would unlock together and could never be told apart.
    std::vector<std::string_view> seen;
    // Planes and trails go through the same list, so a plane and a trail cannot share a key
    // either. If planes[0] and trails[1] do, the error names trails[1], the later one.
    auto unique = [&](const store::IntKey& k, const std::string& where) {
        for (std::string_view s : seen)
            if (s == k.name) root.fail(where + ": unlock key \"" + std::string(k.name) + "\" is used twice");
        seen.push_back(k.name);
    };
    for (size_t i = 0; i < c.planes.size(); ++i) unique(c.planes[i].unlockKey, "planes[" + std::to_string(i) + "]");
    for (size_t i = 0; i < c.trails.size(); ++i) unique(c.trails[i].unlockKey, "trails[" + std::to_string(i) + "]");

    // Drops everything read so far, so callers never see half a catalogue.
    if (!reader.ok()) out = {PackCatalogue{}, reader.error()};
    return out;
}

PackCatalogueLoad loadPackCatalogue(const std::string& path) {
    auto reader = engine::DataReader::fromFile(path);
    return readPackCatalogue(reader);
}

const PackCatalogue& packCatalogue(engine::Engine& engine) {
    CatalogueSlot& slot = engine.system<CatalogueSlot>();
    if (!slot.catalogue) {
        PackCatalogueLoad load = loadPackCatalogue(engine.assetPath("config/packs.json").string());
        if (!load.ok()) engine::log::error("pack shop closed: " + load.error);
        // Filled after a failed load too, with the empty catalogue, so later calls neither read
        // the file nor log again.
        slot.catalogue = std::move(load.catalogue);
    }
    return *slot.catalogue;
}

} // namespace menus
