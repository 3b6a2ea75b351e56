#include "swipe/powerups/hurdle_controller.h"

#include "platform/core/engine.h"
#include "store/stored.h"
#include "swipe/panels/manager_ui.h"

#include <algorithm>
#include <string>

namespace Game {

engine::Ref<HurdleController> HurdleController::instance;

void HurdleController::visit(engine::FieldVisitor& v) {
    v.field("toggleDuration", toggleDuration);
    v.field("animationDuration", animationDuration);
    v.field("hurdleText", hurdleText);
    v.field("hurdleButton", hurdleButton);
    v.field("delay", delay);
}

void HurdleController::awake() {
    if (!instance) instance = this;
}

void HurdleController::start() {
    if (store::getInt(store::keys::HurdleAfterBuy) == 0) {
        store::setInt(store::keys::HurdleCount, 1);
        store::setInt(store::keys::HurdleAfterBuy, 1);
    }
    showCount();
}

void HurdleController::showCount() {
    if (engine::ui::Text* t = hurdleText.get()) t->text = std::to_string(store::getInt(store::keys::HurdleCount));
}

void HurdleController::trunOffHurdles() {
    if (!delay) return;
    const int uses = store::getInt(store::keys::HurdleCount);
    if (uses <= 0) {
        showCount();
        if (ManagerUI* ui = ManagerUI::instance.get()) ui->rewardVidpanelOn();
    } else {
        // The label keeps this number until the hurdles are down.
        showCount();
        startRoutine(ToggleHurdlesOffForSeconds(toggleDuration));
        store::setInt(store::keys::HurdleCount, uses - 1);
    }
    // Every press locks, so quick repeated taps cannot spend several uses at once.
    delay = false;
    invoke("turnONDelay", kLockSeconds, [this] { turnONDelay(); });
}

void HurdleController::hurdlesAgainstReward() {
    store::addInt(store::keys::HurdleCount, 1);
    if (ManagerUI* ui = ManagerUI::instance.get()) ui->rewardVidpanelOff();
    showCount();
}

engine::Routine HurdleController::ToggleHurdlesOffForSeconds(float seconds) {
    // Only the hurdles standing now: one shown later is not part of this use.
    std::vector<Lowered> hurdles;
    for (engine::Object* o : engine().world().findAllWithTag(kHurdleTag)) {
        const engine::Transform& t = o->transform();
        hurdles.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
    }
    backAt_ = engine().time().time + double(animationDuration) + double(seconds);
    PlayHurdleAnimation(hurdles);
    co_await engine::wait(animationDuration);
    SetHurdlesActive(hurdles, false);
    co_await engine::wait(seconds);
    SetHurdlesActive(hurdles, true);
    backAt_ = -1;
}

float HurdleController::secondsUntilBack() const {
    if (backAt_ < 0) return 0;
    return float(std::max(0.0, backAt_ - engine().time().time));
}

void HurdleController::PlayHurdleAnimation(const std::vector<Lowered>& hurdles) {
    for (const Lowered& h : hurdles) {
        engine::Object* o = h.object.get();
        engine::Animator* animator = o ? o->getComponent<engine::Animator>() : nullptr;
        if (!animator) continue;
        animator->setBool(kDownParameter, true);
        startRoutine(DisableAnimatorAfterDuration(animator, animationDuration));
    }
}

engine::Routine HurdleController::DisableAnimatorAfterDuration(engine::Ref<engine::Animator> animator,
                                                               float duration) {
    co_await engine::wait(duration);
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

void HurdleController::SetHurdlesActive(const std::vector<Lowered>& hurdles, bool isActive) {
    for (const Lowered& h : hurdles) {
        engine::Object* o = h.object.get();
        if (!o) continue;
        o->setActive(isActive);
        // Their animators stay off, so a hurdle back in play would keep its lowered pose: it must look
        // as solid as it is.
        if (isActive) {
            engine::Transform& t = o->transform();
            t.setLocalPosition(h.localPosition);
            t.setLocalRotation(h.localRotation);
            t.setLocalScale(h.localScale);
        }
    }
    // Once, not per hurdle, so that a level without hurdles shows the spent use too.
    showCount();
}

} // namespace Game
