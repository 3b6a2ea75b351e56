// The advertising layer of the game: the one AdsManager object, made before the first scene and kept
// across scene loads, with its controllers and banners set from the build settings; and the cards the
// house adverts show (the game's two modes and its packs).
#pragma once

#include "platform/services/house_adverts.h"

namespace engine {
class Engine;
}

namespace ads {
class AdsManager;
}

namespace content {

// The manager with its controllers and banners, from the build settings of that engine.
ads::AdsManager& makeAdsManager(engine::Engine& engine);

void installAdverts(engine::Engine& engine);
// The n-th house card of that kind (the modes first, then the packs, taking turns).
engine::HouseCard houseCard(engine::Engine& engine, engine::AdvertKind kind, int n);

} // namespace content
