/*
 * Attaches feedback effects to a swipe scene that is already built, finding its targets by object
 * name. The builders make the labels, cards and coins an effect needs, then hand pointers to them
 * to a component that drives them from then on. Pieces that should not show at the start are
 * switched off here, and the component sits on an object outside them, so hiding them does not
 * switch it off too. Where a named target is absent, its effect is left out and the rest of the
 * scene still works.
 */
#include "content/scenes/gameplay_feel.h"

#include "content/pointing_hand.h"
#include "content/swipe_models.h"
#include "content/ui_kit.h"
#include "levels/swipe/board.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "swipe/boss_intro.h"
#include "swipe/bump_shake.h"
#include "swipe/moves_warning.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/powerups/hammer_armed_hint.h"
#include "swipe/powerups/hurdle_countdown.h"
#include "swipe/swipe_hand.h"
#include "swipe/touch_highlight.h"
#include "swipe/win_celebration.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace palette = kit::palette;

// Half the shorter side as corner radius makes a square a disc (64 by 64 gets radius 32) and an
// oblong a pill. Raycasts are off so that the shape never takes a tap meant for what lies under
// it.
Object& round(engine::World& world, const char* name, Object& parent, Vec2 centre, Vec2 size, Color color) {
    Object& o = kit::card(world, name, parent, centre, size, color);
    auto* image = o.getComponent<engine::ui::Image>();
    image->cornerRadius = std::min(size.x, size.y) * 0.5f;
    image->raycastTarget = false;
    return o;
}

// The first plane that a single swipe takes off the lot, nose first where it can.
bool leaver(const SwipeLevel& level, int& piece, bool& forward) {
    // The search runs on a board made from the level's data, not on the scene's objects, and only
    // previews swipes, so nothing moves.
    const SwipeBoard board(level);
    // Direction is the outer loop: piece 5 leaving forward is chosen before piece 0 if that one
    // can only leave backward.
    for (SwipeDirection d : {SwipeDirection::Forward, SwipeDirection::Backward})
        for (int i = 0; i < board.pieceCount(); ++i)
            if (board.preview(i, d).left()) {
                piece = i;
                forward = d == SwipeDirection::Forward;
                return true;
            }
    // Both outputs are untouched here, so the caller must test the result before using them.
    return false;
}

void buildHand(engine::World& world, Object& screen, const SwipeLevel* level) {
    int piece = 0;
    bool forward = true;
    // The null test has to come first, since the level is dereferenced in the second. A level
    // where no single swipe frees a piece gets no hand at all.
    if (!level || !leaver(*level, piece, forward)) return;
    Object& holder = world.createObject("FirstSwipe", &screen.transform());
    auto& teach = holder.addComponent<Game::SwipeHand>();
    // The piece is passed by name, so index 3 becomes "Car3"; the board's piece order and the
    // names of the level's objects must stay in step.
    teach.pieceName = "Car" + std::to_string(piece);
    teach.forward = forward;
    teach.hand = &pointingHand(world, "SwipeHand", screen);
}

void buildBossIntro(engine::World& world, Object& screen) {
    Object& banner = kit::card(world, "BossIntro", screen, {0, 300}, {960, 300}, palette::danger);
    banner.getComponent<engine::ui::Image>()->raycastTarget = false;
    kit::label(world, "Title", banner, "BOSS LEVEL", {0, 80}, {900, 100}, kit::kHeadingSize, true);
    auto& moves = kit::label(world, "Moves", banner, "", {0, -10}, {900, 90}, 70, true, palette::coin);
    auto& line = kit::label(world, "Explanation", banner, "", {0, -95}, {920, 60}, 38, false);
    banner.setActive(false);
    // The component goes on the screen, not on the banner, which has just been switched off.
    auto& intro = screen.addComponent<Game::BossIntro>();
    intro.banner = &banner;
    intro.movesText = &moves;
    intro.explanationText = &line;
}

void buildHammerHint(engine::World& world, Object& screen) {
    Object* hammer = screen.find("Hammer");
    // The button comes from the power-ups' builder, so this finds nothing if that has not run yet.
    if (!hammer) return;
    // This position is only provisional; the anchors and offset copied from the button below
    // replace it.
    Object& hint = kit::card(world, "HammerHint", screen, {0, -620}, {760, 110}, palette::caption);
    hint.getComponent<engine::ui::Image>()->raycastTarget = false;
    kit::label(world, "Text", hint, Game::HammerArmedHint::kHintText, {}, {740, 100}, 48, true, palette::coin);
    hint.setActive(false);
    auto& armed = hammer->addComponent<Game::HammerArmedHint>();
    armed.hint = &hint;
    armed.buttonImage = hammer->getComponent<engine::ui::Image>();
    // Anchored as the button is, so the two stay together on any screen.
    auto* from = hammer->getComponent<engine::ui::RectTransform>();
    auto* to = hint.getComponent<engine::ui::RectTransform>();
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    // For a button at x = -240 this gives -20, so the wide hint sits near the middle of the screen
    // instead of running off its left side.
    to->anchoredPosition = from->anchoredPosition + Vec2{220, 300};
}

void buildHurdleCountdown(engine::World& world, Object& screen) {
    Object* hurdles = screen.find("Hurdles");
    if (!hurdles) return;
    // As a child of the button, the badge keeps its place 120 units above it wherever the button
    // is pinned.
    Object& badge = kit::card(world, "Countdown", *hurdles, {0, 120}, {240, 80}, palette::caption);
    badge.getComponent<engine::ui::Image>()->raycastTarget = false;
    auto& text = kit::label(world, "Seconds", badge, "", {}, {230, 76}, 44, true, palette::coin);
    badge.setActive(false);
    auto& countdown = hurdles->addComponent<Game::HurdleCountdown>();
    countdown.badge = &badge;
    countdown.seconds = &text;
}

void buildFailReason(engine::World& world, Object& canvas, Game::ManagerUI& panels) {
    Object* box = canvas.find("LevelFail/Box");
    if (!box) return;
    panels.failReasonText = &kit::label(world, "Reason", *box, "", {0, 232}, {840, 56}, 40, true, palette::coin);
}

void buildCelebration(engine::Engine& engine, Object& canvas) {
    engine::World& world = engine.world();
    Object* complete = canvas.find("LevelComplete");
    Object* box = complete ? complete->find("Box") : nullptr;
    Object* reward = box ? box->find("Reward") : nullptr;
    Object* total = box ? box->find("Total") : nullptr;
    // A missing panel or box leaves both of these null, so this one test covers the whole chain of
    // lookups.
    if (!reward || !total) return;
    auto& party = complete->addComponent<Game::WinCelebration>();
    party.rewardText = reward->getComponent<engine::ui::Text>();
    party.totalText = total->getComponent<engine::ui::Text>();
    for (int i = 0; i < 8; ++i) {
        // The 64-unit disc under a 48-unit face leaves a rim of 8 units all round.
        Object& coin = round(world, ("FlyingCoin" + std::to_string(i)).c_str(), *box, {}, {64, 64}, palette::coinEdge);
        round(world, "Face", coin, {}, {48, 48}, palette::coin);
        coin.setActive(false);
        party.coins.push_back(&coin);
    }
    party.colors = swipe_models::planeColors(engine);
    for (int i = 0; i < 48; ++i) {
        // Confetti hangs from the whole panel rather than its box, and waits switched off 1200
        // units above the centre.
        Object& flake = kit::card(world, "Confetti" + std::to_string(i), *complete, {0, 1200}, {20, 30}, palette::coin);
        auto* image = flake.getComponent<engine::ui::Image>();
        image->cornerRadius = 4;
        image->raycastTarget = false;
        flake.setActive(false);
        party.confetti.push_back(&flake);
    }
    party.fanfare = &swipe_models::sound(*complete, "fanfare");
    party.coinSound = &swipe_models::sound(*complete, "coin", false, 0.6f);
}

} // namespace

void addGameplayFeel(engine::Engine& engine, const GameplayFeelTargets& targets) {
    engine::World& world = engine.world();
    // The shake and the touch highlight need no interface, so they are added before the canvas
    // check below can return.
    if (targets.camera) targets.camera->object().addComponent<Game::BumpShake>();
    if (Object* input = world.find("Input")) {
        auto& light = input->addComponent<Game::TouchHighlight>();
        light._camera = targets.camera;
        // The scene passes the mover's own mask here, so the highlight looks at the same layers as
        // the swipe; change the two together.
        light._carMask = targets.pieceMask;
    }
    Object* canvas = world.find("Canvas");
    Object* screen = world.find("Canvas/InGame");
    // Everything from here on hangs from the canvas or its in-game screen.
    if (!canvas || !screen) return;
    if (Object* moves = screen->find("MovesLeft")) moves->addComponent<Game::MovesWarning>();
    buildBossIntro(world, *screen);
    buildHammerHint(world, *screen);
    buildHurdleCountdown(world, *screen);
    buildHand(world, *screen, targets.level);
    if (targets.panels) buildFailReason(world, *canvas, *targets.panels);
    buildCelebration(engine, *canvas);
}

} // namespace content
