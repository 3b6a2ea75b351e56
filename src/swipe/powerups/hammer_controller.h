// The hammer's count label and its panel: one free hammer on the first level ever played, the panel
// that offers to use an owned hammer or to watch an advert for one, and the level start disarming it.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Game {

class hammerController : public engine::Component {
    HX_COMPONENT(hammerController)
public:
    static constexpr const char* kUseText = "WANT TO USE POWER";
    static constexpr const char* kWatchText = "WATCH VIDEO AD TO GET 1X HAMMER";

    engine::Ref<engine::ui::Text> hammerText;
    engine::Ref<engine::ui::Text> panelText;
    engine::Ref<engine::ui::Button> hammerButton;
    engine::ObjectRef watchVidButton;
    engine::ObjectRef usePowerButton;
    engine::ObjectRef watchVidHeader;
    engine::ObjectRef usePowerHeader;

    void visit(engine::FieldVisitor& v) override;
    // An armed hammer never outlives its level; the free hammer is given once per installation.
    void start() override;
    // The count follows the store; a panel offering the advert offers the hammer once the advert paid one.
    void update() override;

    // The in-game hammer button: the panel offers the hammer when one is owned, else the advert.
    void lessHammers();
    void addHammers();
    // No lower bound: at 0 it goes negative and the panel treats that as owning none.
    void countHammers();

private:
    void showCount();
    void offer(bool owned);
};

} // namespace Game
