// The hurdles power-up: a press lowers every hurdle of the level (1 second), keeps them out of play for
// `toggleDuration` seconds and brings them back. Uses are stored; one is free on the first level ever
// played; without one the press opens the advert offer. Every press locks the button for 5 seconds.
#pragma once

#include "platform/core/component.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <vector>

namespace Game {

class HurdleController : public engine::Component {
    HX_COMPONENT(HurdleController)
public:
    static engine::Ref<HurdleController> instance;
    static constexpr const char* kHurdleTag = "Hurdle";
    static constexpr const char* kDownParameter = "hurdleDown";
    static constexpr float kLockSeconds = 5.0f;

    float toggleDuration = 5;
    float animationDuration = 1;
    engine::Ref<engine::ui::Text> hurdleText;
    engine::Ref<engine::ui::Button> hurdleButton;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;

    // The in-game hurdles button.
    void trunOffHurdles();
    void turnONDelay() { delay = true; }
    // The rewarded advert's grant: one more use, the offer closed, the count shown at once.
    void hurdlesAgainstReward();
    // Game seconds until the hurdles lowered by the last use stand again (0 when none are down).
    float secondsUntilBack() const;

private:
    // A hurdle as it stood when it was lowered, so it comes back standing.
    struct Lowered {
        engine::ObjectRef object;
        engine::Vec3 localPosition;
        engine::Quat localRotation;
        engine::Vec3 localScale;
    };

    engine::Routine ToggleHurdlesOffForSeconds(float seconds);
    void PlayHurdleAnimation(const std::vector<Lowered>& hurdles);
    engine::Routine DisableAnimatorAfterDuration(engine::Ref<engine::Animator> animator, float duration);
    void SetHurdlesActive(const std::vector<Lowered>& hurdles, bool isActive);
    void showCount();

    bool delay = true; // false while the button is locked
    double backAt_ = -1; // the game time the lowered hurdles stand again; < 0: none lowered
};

} // namespace Game
