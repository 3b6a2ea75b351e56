// Tips on the loading panels: the card grows to hold a picture and one tip that RandomText draws when
// the panel first shows.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

enum class TipSet { Menu, Swipe, Tap };

// The tips of a set, each a short line a player can act on.
const std::vector<std::string>& loadingTips(TipSet set);
// The pictures (sprites under assets/sprites/) shown beside them.
const std::vector<std::string>& loadingPictures();

// `overlay` is a loading overlay of the kit (its card is "Box").
void addLoadingTips(engine::World& world, engine::Object& overlay, TipSet set);

} // namespace content
