/*
 * Animates a hand over one plane until any plane moves, then records that and switches itself off.
 * update() shows nothing until watch() has found the spawned level and subscribed to its pieces.
 * After that each frame places the hand from the plane's current screen position, so it follows
 * both camera and plane. The move handlers lead to finish(), and onDestroy() detaches them.
 */
#include "swipe/swipe_hand.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "store/stored.h"
#include "swipe/level_loader.h"
#include "swipe/movable.h"

#include <algorithm>
#include <cmath>

namespace Game {

void SwipeHand::visit(engine::FieldVisitor& v) {
    v.field("pieceName", pieceName);
    v.field("forward", forward);
    v.field("hand", hand);
}

bool SwipeHand::wanted() {
    return store::getInt(store::keys::CurrentLevel) == 0 && store::getInt(store::keys::SwipeHandSeen) != 1 &&
           store::getInt(store::keys::ThirdRewardUnlocked) != 1;
}

void SwipeHand::start() {
    if (engine::Object* h = hand.get()) h->setActive(false);
    if (!wanted()) setEnabled(false);
}

void SwipeHand::onDestroy() {
    LevelLoader* loader = LevelLoader::instance.get();
    engine::Object* level = loader ? loader->spawnedLevel.get() : nullptr;
    if (!level) return;
    // The handlers capture this, so they must not stay on pieces that outlive the component.
    for (Movable* m : level->getComponentsInChildren<Movable>(true)) {
        m->MovedForward.unsubscribeAll(*this);
        m->MovedBackward.unsubscribeAll(*this);
    }
}

// The level is spawned a moment after the scene starts: the hand waits for it.
bool SwipeHand::watch() {
    if (watching_) return true;
    LevelLoader* loader = LevelLoader::instance.get();
    engine::Object* level = loader ? loader->spawnedLevel.get() : nullptr;
    engine::Object* piece = level ? level->find("Lot/" + pieceName) : nullptr;
    // Leaves before subscribing, so the retry on the next frame cannot subscribe twice.
    if (!piece) return false;
    target_ = piece;
    for (Movable* m : level->getComponentsInChildren<Movable>(true)) {
        m->MovedForward.subscribe(*this, [this] { finish(); });
        m->MovedBackward.subscribe(*this, [this] { finish(); });
    }
    watching_ = true;
    return true;
}

void SwipeHand::finish() {
    // Can run again, as the handlers stay subscribed until onDestroy(); a repeat writes the same
    // values.
    store::setInt(store::keys::SwipeHandSeen, 1);
    if (engine::Object* h = hand.get()) h->setActive(false);
    setEnabled(false);
}

void SwipeHand::update() {
    engine::Object* h = hand.get();
    engine::Camera* camera = engine::Camera::main();
    if (!h || !camera || !watch()) return;
    engine::Object* piece = target_.get();
    // A plane that is gone ends the lesson for good, since finish() stores the seen flag.
    if (!piece) return finish();
    auto* rt = h->getComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = h->getComponentInParent<engine::ui::Canvas>();
    if (!rt || !canvas) return;
    const float scale = canvas->scaleFactor(engine().screenSize());
    const engine::Vec3 at = piece->transform().position() + engine::Vec3{0, 0.5f, 0};
    const engine::Vec3 way = piece->transform().forward() * (forward ? 1.0f : -1.0f);
    const engine::Vec3 from = camera->worldToScreenPoint(at);
    const engine::Vec3 to = camera->worldToScreenPoint(at + way);
    engine::Vec2 dir{to.x - from.x, to.y - from.y};
    // Only the direction is used; a plane pointing at the camera projects to almost no length, and
    // the hand then slides straight up.
    dir = dir.length() > 1e-3f ? dir.normalized() : engine::Vec2{0, 1};

    // A stroke: press on the plane, slide the way out, lift and fade, a short rest.
    phase_ = std::fmod(phase_ + engine().time().unscaledDeltaTime / kStrokeSeconds, 1.0f);
    // Holds 0 until phase 0.15 and reaches 1 at 0.70; phase 0.425 gives 0.5.
    const float slide = std::clamp((phase_ - 0.15f) / 0.55f, 0.0f, 1.0f);
    const float eased = slide * slide * (3 - 2 * slide);
    // Full from 0.1 to 0.8 and 0 from 0.95 on, which makes the pause before the next stroke.
    const float fade = phase_ < 0.1f ? phase_ / 0.1f : phase_ > 0.8f ? std::max(0.0f, (0.95f - phase_) / 0.15f) : 1.0f;
    h->setActive(true);
    // Anchored at the corner so that anchoredPosition counts from the same origin as the screen
    // points.
    rt->anchorMin = rt->anchorMax = {0, 0};
    // The fingertip (40 left of and 60 above the hand's centre at full size) presses a little behind
    // the plane's middle and slides out past its nose or tail; the hand hangs below and right of it.
    const float size = 0.75f * (phase_ < 0.15f ? 1.1f - 0.1f * phase_ / 0.15f : 1.0f); // pressing down
    h->transform().setLocalScale({size, size, 1});
    // Screen pixels become canvas units; the tip runs from 52.5 units behind the plane's point to
    // 97.5 ahead of it.
    const engine::Vec2 tip = engine::Vec2{from.x, from.y} / scale + dir * (kStrokePixels * (eased - 0.35f));
    // Scaling the offset with the hand keeps the fingertip on the spot: at size 0.75 the centre
    // sits 30 right and 45 below.
    rt->anchoredPosition = tip + engine::Vec2{40, -60} * size;
    for (engine::ui::Graphic* g : h->getComponentsInChildren<engine::ui::Graphic>(true)) g->color.a = fade;
}

} // namespace Game
