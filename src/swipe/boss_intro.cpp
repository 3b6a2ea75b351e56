/*
 * Decides once, in start(), whether the level gets a banner, fills in its texts and notes its
 * resting height. From then on update() places it by elapsed time until showFor_ runs out, then
 * switches banner and component off. The clock is unscaled, so a change of game speed doesn't
 * alter the timing.
 */
#include "swipe/boss_intro.h"

#include "levels/swipe/level_rules.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "store/stored.h"

#include <algorithm>

namespace Game {

void BossIntro::visit(engine::FieldVisitor& v) {
    v.field("banner", banner);
    v.field("movesText", movesText);
    v.field("explanationText", explanationText);
}

void BossIntro::start() {
    engine::Object* b = banner.get();
    const int level = store::getInt(store::keys::CurrentLevel);
    const std::optional<int> budget = moveBudget(level);
    if (!b || !isBossLevel(level) || !budget || store::getInt(store::keys::ThirdRewardUnlocked) == 1) {
        if (b) b->setActive(false);
        setEnabled(false);
        return;
    }
    if (engine::ui::Text* t = movesText.get()) t->text = movesLine(*budget);
    const bool explain = store::getInt(store::keys::BossMovesExplained) != 1;
    if (engine::ui::Text* t = explanationText.get()) {
        t->text = explain ? explanation(*budget) : "";
        t->object().setActive(explain);
    }
    if (explain) {
        // Stored as soon as the line is shown, so leaving the level early doesn't bring it back.
        store::setInt(store::keys::BossMovesExplained, 1);
        showFor_ = kExplainedShowSeconds;
    }
    if (auto* rt = b->getComponent<engine::ui::RectTransform>()) restY_ = rt->anchoredPosition.y;
    b->setActive(true);
    // Needs restY_ from above; placing the banner now keeps it from appearing at rest before the
    // slide.
    update();
}

void BossIntro::update() {
    engine::Object* b = banner.get();
    if (!b) return;
    shown_ += engine().time().unscaledDeltaTime;
    if (shown_ >= showFor_) {
        b->setActive(false);
        setEnabled(false);
        return;
    }
    // In from above, out upwards.
    const float in = std::clamp(shown_ / kSlideSeconds, 0.0f, 1.0f);
    const float out = std::clamp((showFor_ - shown_) / kSlideSeconds, 0.0f, 1.0f);
    const float k = std::min(in, out);
    // Fast far out, slow near rest: k = 0.5 gives 0.75, so the banner sits 125 above restY_.
    const float eased = 1 - (1 - k) * (1 - k);
    if (auto* rt = b->getComponent<engine::ui::RectTransform>())
        rt->anchoredPosition.y = restY_ + (1 - eased) * 500.0f;
}

} // namespace Game
