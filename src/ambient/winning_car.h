// On a level's winning piece: when it reaches the finish the level is won, whatever still stands on the
// lot, and a second later the level-complete panel shows.
#pragma once

#include "platform/core/component.h"

namespace Game {

class WinningCar : public engine::Component {
    HX_COMPONENT(WinningCar)
public:
    static constexpr float kDelaySeconds = 1.0f;

    // Raises the level's won flag at once, as the level does for its last piece, so the win is paid
    // and counted like any other.
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    // Shows the in-game panels' level-complete panel, unless a level loader is there to show it: that
    // one shows it with the reward it pays, and showing it earlier would show it unpaid.
    void NeedDelay();
};

} // namespace Game
