// The level-complete moment: a fanfare, confetti in the planes' colours falling over the panel, and
// coins flying from this win's reward to the coin total, which counts up as they land.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"

#include <vector>

namespace Game {

class WinCelebration : public engine::Component {
    HX_COMPONENT(WinCelebration)
public:
    static constexpr float kFirstCoinSeconds = 0.35f;
    static constexpr float kCoinGapSeconds = 0.09f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kConfettiSeconds = 3.0f;

    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Text> totalText;
    std::vector<engine::ObjectRef> coins;    // elements beside the two labels, under the same parent
    std::vector<engine::ObjectRef> confetti; // elements of the full-screen panel
    std::vector<engine::Color> colors;       // the confetti's colours
    engine::Ref<engine::AudioSource> fanfare;
    engine::Ref<engine::AudioSource> coinSound;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;

    // The total shown `landed` coins of `count` into the count-up from `before` to `after`.
    static int countedTotal(int before, int after, int landed, int count);

private:
    float clock_ = 0;
    int before_ = 0, after_ = 0;
    int landed_ = 0;
    bool running_ = false;
};

} // namespace Game
