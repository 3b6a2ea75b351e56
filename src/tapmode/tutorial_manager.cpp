#include "tapmode/tutorial_manager.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"

namespace tapmode {

void TutorialManager::visit(engine::FieldVisitor& v) { v.field("button", button); }

void TutorialManager::start() {
    if (engine::ui::Button* b = button.get()) b->addListener(*this, [this] { OnPressHelibutton(); });
}

void TutorialManager::OnPressHelibutton() {
    // With no helicopter left this arms nothing; the hand still shows which plane the lesson means.
    if (LevelManager* manager = LevelManager::instance.get()) manager->OnPressHelicopterPowerup();
    if (LevelsData* data = LevelsData::instance.get())
        if (engine::Object* hand = data->hand.get()) hand->setActive(true);
    engine().world().destroy(object());
}

} // namespace tapmode
