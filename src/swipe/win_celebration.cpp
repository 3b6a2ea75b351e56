/*
 * Plays the win panel's show from a single clock: coins fly from the reward label to the total,
 * the total counts up as they land, and confetti falls. onEnable() reads both amounts from the
 * labels' text, resets the clock and runs the first update(), which places everything from the
 * elapsed time. When the longest part is over, the final total is written and the confetti hidden.
 */
#include "swipe/win_celebration.h"

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Game {

namespace {

// A missing label, or text that does not begin with a number, gives 0.
int number(const engine::Ref<engine::ui::Text>& label) {
    const engine::ui::Text* t = label.get();
    int v = 0;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), v);
    return v;
}

// A fixed spread per piece, so the confetti draws nothing from the game's random source.
float unit(uint32_t i, uint32_t salt) {
    // Mixes the piece number and the salt into a value from 0 to 1. The same pair gives the same
    // value each frame, so a flake keeps its column and speed without storing them.
    uint32_t x = i * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return float(x & 0xffff) / 65535.0f;
}

engine::ui::RectTransform* rectOf(const engine::ObjectRef& o) {
    engine::Object* obj = o.get();
    return obj ? obj->getComponent<engine::ui::RectTransform>() : nullptr;
}

} // namespace

void WinCelebration::visit(engine::FieldVisitor& v) {
    v.field("rewardText", rewardText);
    v.field("totalText", totalText);
    v.field("coins", coins);
    v.field("confetti", confetti);
    v.field("colors", colors);
    v.field("fanfare", fanfare);
    v.field("coinSound", coinSound);
}

int WinCelebration::countedTotal(int before, int after, int landed, int count) {
    if (count <= 0 || landed >= count) return after;
    // From 100 to 150 with 2 of 5 coins landed this gives 100 + 50 * 2 / 5 = 120. The product is
    // taken in long long so large totals do not overflow.
    return before + int((long long)(after - before) * std::max(0, landed) / count);
}

void WinCelebration::onEnable() {
    after_ = number(totalText);
    // The total label must already include the reward when the panel opens: 150 with a reward of
    // 50 starts the count at 100.
    before_ = after_ - std::max(0, number(rewardText));
    landed_ = 0;
    clock_ = 0;
    running_ = true;
    if (engine::ui::Text* t = totalText.get()) t->text = std::to_string(before_);
    if (engine::AudioSource* s = fanfare.get()) s->play();
    for (size_t i = 0; i < confetti.size(); ++i)
        if (engine::Object* o = confetti[i].get()) {
            o->setActive(true);
            if (auto* g = o->getComponent<engine::ui::Graphic>(); g && !colors.empty())
                g->color = colors[i % colors.size()];
        }
    for (const engine::ObjectRef& c : coins)
        if (engine::Object* o = c.get()) o->setActive(false);
    // Places coins and flakes at once, so none is seen at its old position.
    update();
}

void WinCelebration::update() {
    if (!running_) return;
    clock_ += engine().time().unscaledDeltaTime;
    const engine::ui::Text* reward = rewardText.get();
    const engine::ui::Text* total = totalText.get();
    auto* from = reward ? reward->object().getComponent<engine::ui::RectTransform>() : nullptr;
    auto* to = total ? total->object().getComponent<engine::ui::RectTransform>() : nullptr;

    // Coins: each flies on a small arc and lands on the total, which counts up with a tick.
    int landed = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::Object* coin = coins[i].get();
        auto* rt = rectOf(coins[i]);
        if (!coin || !rt || !from || !to) continue;
        // Flight progress: at or below 0 the coin has not started, at 1 or more it has landed.
        // Each coin starts kCoinGapSeconds after the one before.
        const float t = (clock_ - kFirstCoinSeconds - kCoinGapSeconds * float(i)) / kFlightSeconds;
        if (t >= 1) ++landed;
        const bool flying = t > 0 && t < 1;
        if (coin->activeSelf() != flying) coin->setActive(flying);
        if (!flying) continue;
        // Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. The sine offset added below is
        // zero at both ends, so the arc still meets both labels.
        const float e = t * t * (3 - 2 * t);
        rt->anchoredPosition = from->anchoredPosition + (to->anchoredPosition - from->anchoredPosition) * e +
                               engine::Vec2{std::sin(t * 3.14159f) * 140.0f, std::sin(t * 3.14159f) * 60.0f};
    }
    if (landed != landed_) {
        landed_ = landed;
        if (engine::AudioSource* s = coinSound.get()) {
            // Each landing raises the pitch by 0.06, so the third coin ticks at 1.18.
            s->pitch = 1.0f + 0.06f * float(landed);
            s->play();
        }
        if (engine::ui::Text* t = totalText.get())
            t->text = std::to_string(countedTotal(before_, after_, landed, int(coins.size())));
        if (to) to->object().transform().setLocalScale({1.25f, 1.25f, 1});
    }
    if (to) {
        // The total's punch on each landing settles back.
        engine::Transform& tt = to->object().transform();
        // The scale shrinks by 2 per second, so a punch from 1.25 is back at 1 after 0.125 s.
        const float s = std::max(1.0f, tt.localScale().x - 2.0f * engine().time().unscaledDeltaTime);
        tt.setLocalScale({s, s, 1});
    }

    // Confetti: falls in from the top edge, swaying, each at its own pace. A flake is shown only while
    // it is on the layout's 1080 by 1920 (which every screen holds whole), so none lies off the screen.
    for (size_t i = 0; i < confetti.size(); ++i) {
        auto* rt = rectOf(confetti[i]);
        engine::Object* flake = confetti[i].get();
        if (!rt || !flake) continue;
        const uint32_t n = uint32_t(i);
        const float x = (unit(n, 1) - 0.5f) * 960.0f;
        const float speed = 420.0f + 380.0f * unit(n, 2);
        const float delay = 0.6f * unit(n, 3);
        const float fall = std::max(0.0f, clock_ - delay) * speed;
        const float y = 1000.0f - fall;
        // The 15 is half a flake's height. It starts at y = 1000 and appears after falling 55,
        // once its top edge is inside.
        const bool onScreen = y + 15.0f <= 960.0f && y - 15.0f >= -960.0f;
        if (flake->activeSelf() != onScreen) flake->setActive(onScreen);
        rt->anchoredPosition = {x + std::sin(clock_ * (2.0f + 2.0f * unit(n, 4)) + float(i)) * 40.0f, y};
        // A flake turning over: its width swings.
        const float w = 14.0f + 12.0f * std::fabs(std::sin(clock_ * (5.0f + 4.0f * unit(n, 5)) + float(i)));
        rt->sizeDelta = {w, 30.0f};
    }
    // Waits for the later of the confetti's time and the last coin's landing.
    if (clock_ >= std::max(kConfettiSeconds, kFirstCoinSeconds + kCoinGapSeconds * float(coins.size()) + kFlightSeconds)) {
        running_ = false;
        for (const engine::ObjectRef& c : confetti)
            if (engine::Object* o = c.get()) o->setActive(false);
        // Coins skipped for a missing part never count as landed, so the full total is written
        // here regardless.
        if (engine::ui::Text* t = totalText.get()) t->text = std::to_string(after_);
        if (to) to->object().transform().setLocalScale({1, 1, 1});
    }
}

} // namespace Game
