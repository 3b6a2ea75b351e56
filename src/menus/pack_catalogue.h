// The packs the shop sells, read from assets/config/packs.json: names, prices, the stored keys that
// unlock them, and the model or trail each gives with its picture. The shop and the swipe pieces take
// everything about a pack from here.
#pragma once

#include "store/keys.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class DataReader;
class Engine;
} // namespace engine

namespace menus {

struct PlanePack {
    std::string name;
    int price = 0;
    store::IntKey unlockKey;
    // The rewarded video that must have been watched before the pack can be bought, if any.
    std::optional<store::IntKey> videoKey;
    std::string model;   // under assets/models/
    std::string picture; // under assets/sprites/
};

struct TrailPack {
    std::string name;
    int price = 0;
    store::IntKey unlockKey;
    int trail = 0; // the piece's trail it shows (1 to 5)
    std::string picture;
};

struct PackCatalogue {
    static constexpr int kMaxPacks = 4;
    static constexpr int kTrails = 5;

    std::string standardName;
    std::string standardModel;
    std::string standardPicture;
    std::vector<PlanePack> planes; // lock index = position
    std::vector<TrailPack> trails;

    // The model of body b of a piece: 0 the standard body, 1 to 4 the plane packs; empty if none.
    std::string bodyModel(int b) const;
};

struct PackCatalogueLoad {
    PackCatalogue catalogue;
    std::string error; // "FILE: field 'planes[2].price': ..." when the file is bad
    bool ok() const { return error.empty(); }
};

PackCatalogueLoad readPackCatalogue(engine::DataReader& reader);
PackCatalogueLoad loadPackCatalogue(const std::string& path);

// The catalogue of the running game, read once; a bad file is logged once and gives an empty shop.
const PackCatalogue& packCatalogue(engine::Engine& engine);

// The catalogue's key of that name; none for a name the game does not store.
std::optional<store::IntKey> intKeyNamed(std::string_view name);

} // namespace menus
