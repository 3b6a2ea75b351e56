/*
 * Sets up the challenge scene from stored values when it starts: the picker switches on the chosen
 * challenge's object, and the label writes the stored level number into its text.
 */
#include "menus/save_mode_levels.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "platform/ui/text.h"
#include "store/stored.h"

#include <string>

namespace menus {

void SaveMLevelSelection::visit(engine::FieldVisitor& v) { v.field("levelBtns", levelBtns); }

void SaveMLevelSelection::start() {
    // A stored challenge past the nine (or below them) plays the nearest one.
    const int index =
        store::storedIndex(store::keys::CurrentChallengeLevel, int(levelBtns.size()), store::OutOfRange::Clamp);
    // Guards an empty list, which has no entry to show; an entry that refers to no object is
    // skipped as well.
    if (index < int(levelBtns.size()))
        if (engine::Object* level = levelBtns[size_t(index)].get()) level->setActive(true);
    engine().device().setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void LevelNumber_SaveMode::visit(engine::FieldVisitor& v) { v.field("levelNumber", levelNumber); }

// The component's own levelNumber is the fallback when no number is stored.
void LevelNumber_SaveMode::start() {
    if (auto* t = object().getComponent<engine::ui::Text>())
        t->text = "Save Level No : " + std::to_string(store::getInt(store::keys::saveModeLastUnlockedLevel, levelNumber));
}

void LevelNumber_SaveMode::update() {
    store::setInt(store::keys::saveModeLastUnlockedLevel, store::getInt(store::keys::saveModeLastUnlockedLevel, 0));
}

void LevelNumber_i::visit(engine::FieldVisitor& v) {
    v.field("levelNumber", levelNumber);
    v.field("levelText", levelText);
}

} // namespace menus
