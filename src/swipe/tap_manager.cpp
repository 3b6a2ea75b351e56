/*
 * Writes a level's move budget into the store once, then reads it back every frame for the label
 * and the fail check.
 */
#include "swipe/tap_manager.h"

#include "levels/swipe/level_rules.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "store/stored.h"
#include "swipe/panels/manager_ui.h"

#include <string>

namespace Game {

void TapManager::start() {
    // A level without a budget leaves the stored count untouched.
    if (std::optional<int> budget = moveBudget(store::getInt(store::keys::CurrentLevel)))
        store::setInt(store::keys::totalMoves, *budget);
}

void TapManager::update() {
    const int left = store::getInt(store::keys::totalMoves);
    if (engine::ui::Text* label = object().getComponent<engine::ui::Text>()) {
        // The empty text forces the first write, since a count of 0 would equal the initial
        // shownLeft_.
        if (shownText_.empty() || left != shownLeft_) {
            shownText_ = "Moves Left : " + std::to_string(left);
            shownLeft_ = left;
        }
        if (label->text != shownText_) label->text = shownText_;
    }
    // Showing the panel again while the budget stays spent changes nothing.
    if (left <= 0)
        if (ManagerUI* panels = ManagerUI::instance.get()) panels->LevelFailed(ManagerUI::kOutOfMoves);
}

} // namespace Game
