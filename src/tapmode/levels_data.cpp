/*
 * Gathers the level's planes from the scene tree and publishes them through a shared instance that
 * the level manager and the path recorder read. The parent has to be found before the planes can
 * be listed, and the list is a snapshot that must be remade after planes leave or are replaced.
 */
#include "tapmode/levels_data.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tapmode/level_manager.h"

namespace tapmode {

engine::Ref<LevelsData> LevelsData::instance;

void LevelsData::visit(engine::FieldVisitor& v) {
    v.field("planesParent", planesParent);
    v.field("planesInLevel", planesInLevel);
    v.field("noOfMoves", noOfMoves);
    v.field("totalPlanes", totalPlanes);
    v.field("fadeImage", fadeImage);
    v.field("hand", hand);
}

void LevelsData::awake() {
    if (!instance) instance = this;
    // The instance is set before this call because SetAllTextValue() reads the number of moves
    // through it.
    if (LevelManager* manager = LevelManager::instance.get()) manager->SetAllTextValue();
    GetPlanesParent();
    GetPlanesInLevel();
    // Counted once here; remaking the list later does not change it.
    totalPlanes = int(planesInLevel.size());
}

void LevelsData::GetPlanesParent() {
    const auto& children = transform().children();
    if (children.empty() || !children.front()) {
        engine::log::warning("level " + object().name() + " has no child to hold its planes");
        return;
    }
    planesParent = children.front();
}

void LevelsData::GetPlanesInLevel() {
    engine::Object* parent = planesParent.get();
    if (!parent) {
        engine::log::warning("level " + object().name() + " has no plane parent");
        return;
    }
    planesInLevel.clear();
    for (const engine::ObjectRef& child : parent->transform().children())
        if (child) planesInLevel.push_back(child);
}

void LevelsData::RemakePlaneArray() {
    // Needed although GetPlanesInLevel() clears too: that one returns early without a parent and
    // would leave the old list standing.
    planesInLevel.clear();
    GetPlanesInLevel();
}

} // namespace tapmode
