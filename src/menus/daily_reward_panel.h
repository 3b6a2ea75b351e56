// The main menu's daily-reward panel: the week's prizes as tiles (taken, today's, still to come), the
// claim of today's prize, the advert that doubles its coins once, and when the next prize is due.
// The prizes and the streak are the timed rewards'; this pays them.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class TimedRewards;
}

namespace menus {

class DailyRewardPanel : public engine::Component {
    HX_COMPONENT(DailyRewardPanel)
  public:
    engine::Ref<engine::TimedRewards> rewards;
    // One tile a day of the week, and its check mark.
    std::vector<engine::Ref<engine::ui::Image>> dayTiles;
    std::vector<engine::ObjectRef> dayChecks;
    engine::ObjectRef claimButton;
    engine::ObjectRef doubleButton;
    // What today's prize paid ("You Got 100 Coins"); the doubling grant writes it too.
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Text> noteText;
    // The object of the rewarded grants: the doubling grant hides it, which is how the panel learns that
    // today's coins were doubled; it is shown again so that later grants of the menu still work.
    engine::ObjectRef grantObject;
    engine::Color takenColor, todayColor, laterColor;

    void visit(engine::FieldVisitor& v) override;
    void update() override;

    // The claim button: pays today's prize if it is still to be taken.
    void Claim();

    // "Next prize in 5 h 03 min" (under a minute: "in 1 min").
    static std::string untilText(std::int64_t seconds);
};

} // namespace menus
