// The main menu's daily reward: the timed rewards with the week's prizes, the listener that totals what
// is claimed, and the panel "DailyReward" with a tile a day, the claim and the doubling video.
#pragma once

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace ads {
class AdRewardedVideo;
}
namespace menus {
class MainMenug;
}

namespace content {

void buildDailyReward(engine::World& world, engine::Object& canvas, menus::MainMenug& menu,
                      ads::AdRewardedVideo& grants);

} // namespace content
