/*
 * Seeds the stored move count from the budget, then polls it and the stored win flag each frame
 * until won or failed is set.
 */
#include "swipe/challenge_rules.h"

#include "menus/level_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "store/stored.h"

#include <string>

namespace Game {

void ChallengeRules::visit(engine::FieldVisitor& v) {
    v.field("budget", budget);
    v.field("movesLeft", movesLeft);
    v.field("won", won);
    v.field("failed", failed);
}

void ChallengeRules::start() {
    store::setInt(store::keys::totalMoves, budget);
    store::setInt(store::keys::LevelCompletedd, 0);
}

void ChallengeRules::update() {
    const int left = store::getInt(store::keys::totalMoves);
    if (engine::ui::Text* t = movesLeft.get()) t->text = "Moves Left : " + std::to_string(left);
    if (won || failed) return;
    // Tested before the budget, so a win during the wait after the last swipe still counts.
    if (store::getInt(store::keys::LevelCompletedd) == 1) {
        store::setInt(store::keys::LevelCompletedd, 0);
        won = true;
        if (menus::Level_Manager* manager = menus::Level_Manager::instance.get()) manager->LevelCompleted();
        return;
    }
    if (left > 0) return;
    // Adds up only frames with no moves left: at 0.5 s a frame, the eighth reaches 4.0 and fails
    // the challenge.
    spentFor_ += engine().time().deltaTime();
    if (spentFor_ < kLastSwipeSeconds) return;
    failed = true;
    if (menus::Level_Manager* manager = menus::Level_Manager::instance.get()) manager->LevelFailed();
}

} // namespace Game
