/*
 * Keeps the level buttons in step with the stored progress. refresh reads the store afresh at
 * start and on each update, so a changed value shows without a call from outside. SelectLevel and
 * NextLevel write to the store and then leave the screen, by hiding the object or reloading the
 * scene.
 */
#include "menus/level_selection.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "store/stored.h"

namespace menus {

void LevelSelection::visit(engine::FieldVisitor& v) {
    v.field("levelBtns", levelBtns);
    v.field("unlocklevels", unlocklevels);
    v.field("currentLevel", currentLevel);
    v.field("lastUnlockedLevel", lastUnlockedLevel);
}

void LevelSelection::start() {
    refresh();
    engine().device().setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void LevelSelection::refresh() {
    unlocklevels = store::getInt(store::keys::UnlockedLevels);
    currentLevel = store::getInt(store::keys::CurrentLevel);
    // A stored level past the list (or below it) stands for the nearest button there is.
    lastUnlockedLevel = store::storedIndex(store::keys::LastUnlockedLevel, int(levelBtns.size()), store::OutOfRange::Clamp);
    for (size_t i = 0; i < levelBtns.size(); ++i) {
        engine::Object* button = levelBtns[i].get();
        if (int(i) > lastUnlockedLevel) {
            if (button) button->setActive(false);
        } else if (engine::Object* last = levelBtns[size_t(lastUnlockedLevel)].get()) {
            last->setActive(true);
        }
    }
    // An empty list has no level to name, so the stored choice is left alone.
    if (!levelBtns.empty()) store::setInt(store::keys::CurrentLevel, lastUnlockedLevel);
}

void LevelSelection::SelectLevel(int levelNo) {
    store::setInt(store::keys::CurrentLevel, levelNo);
    // Hiding the object stops the updates; otherwise the next refresh would overwrite levelNo with
    // the last unlocked level.
    object().setActive(false);
}

void LevelSelection::NextLevel() {
    // The stored value may pass the list: with 10 buttons, 9 becomes 10, and refresh clamps its
    // own copy back to 9.
    store::addInt(store::keys::LastUnlockedLevel, 1);
    engine().scenes().loadScene(engine().scenes().activeScene().buildIndex);
}

} // namespace menus
