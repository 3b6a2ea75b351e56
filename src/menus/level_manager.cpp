/*
 * Handles the end of a level and the change to another. Level_Manager pays for a win and shows the
 * end panels, while _levelManagement compares its own copy of the level number with the stored one
 * each frame and replaces the level object when they differ. NextLevel and RestartLevel bring the
 * two numbers together, so update finds no difference after them.
 */
#include "menus/level_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/animator.h"
#include "platform/media/particle_system.h"
#include "store/data.h"
#include "store/preferences.h"
#include "store/stored.h"

namespace menus {
namespace {

void show(const engine::ObjectRef& o) {
    if (engine::Object* object = o.get()) object->setActive(true);
}

} // namespace

engine::Ref<Level_Manager> Level_Manager::instance;

void Level_Manager::visit(engine::FieldVisitor& v) {
    v.field("CarsParent", CarsParent);
    v.field("CarList", CarList);
    v.field("levelComp", levelComp);
    v.field("levelFailed", levelFailed);
    v.field("BossMode", BossMode);
    v.field("tMovesLeft", tMovesLeft);
    v.field("levelEndAnimation", levelEndAnimation);
    v.field("levelCoins", levelCoins);
    v.field("vfxWin", vfxWin);
}

void Level_Manager::awake() {
    // Replaces an earlier instance, so the latest manager to wake is the one in use. The list is
    // emptied first, so it holds just the parent's current children.
    instance = this;
    CarList.clear();
    if (engine::Object* parent = CarsParent.get())
        for (const engine::ObjectRef& child : parent->transform().children()) CarList.push_back(child);
}

void Level_Manager::start() {
    if (store::getInt(store::keys::CurrentLevel) != 5) return;
    show(BossMode);
    show(tMovesLeft);
    engine::log::info("Boss Mode Active");
}

void Level_Manager::LevelCompleted() {
    store::Data::bossLevelPlayPressed(false);
    if (engine::ParticleSystem* burst = vfxWin.get()) burst->play(true);
    store::Preferences prefs = store::Preferences::Instance();
    // Paid before the panel appears, so a label that reads the score on being enabled, as
    // CoinCounter does, finds the new total.
    prefs.Score(store::addClamped(prefs.Score(), levelCoins));
    show(levelComp);
    if (engine::Animator* a = levelEndAnimation.get()) a->setTrigger("LevelEndTrigger");
}

void Level_Manager::LevelFailed() { show(levelFailed); }

void _levelManagement::visit(engine::FieldVisitor& v) {
    v.field("currentLevel", currentLevel);
    v.field("levels", levels);
}

// Starting from the stored number keeps the first update from replacing the level already there.
void _levelManagement::start() { currentLevel = store::getInt(store::keys::newCurrentLevel); }

void _levelManagement::update() {
    const int stored = store::getInt(store::keys::newCurrentLevel);
    if (currentLevel == stored) return;
    // The template after the counter; a counter past the templates keeps the level there is.
    const long long next = static_cast<long long>(currentLevel) + 1;
    if (next < 0 || next >= static_cast<long long>(levels.size()) || !levels[size_t(next)]) {
        engine::log::warning("no level template " + std::to_string(next) + " for newCurrentLevel " + std::to_string(stored));
        // Taking over the stored number makes the warning appear once per change, not every frame.
        // With 3 templates and a counter of 2, next is 3 and ends here.
        currentLevel = stored;
        return;
    }
    // The old level goes before the new one is made; afterwards the search by tag could find the
    // new one.
    if (engine::Object* old = engine().world().findWithTag("Level")) engine().world().destroy(*old);
    engine().world().instantiate(*levels[size_t(next)], transform().position(), engine::Quat::identity());
    currentLevel = stored;
}

void _levelManagement::NextLevel() {
    store::setInt(store::keys::newCurrentLevel, store::addClamped(currentLevel, 1));
    currentLevel = store::addClamped(currentLevel, 1);
}

void _levelManagement::RestartLevel() { currentLevel = store::getInt(store::keys::newCurrentLevel); }

// The stored number goes to loadScene unchanged, with no offset.
void parkingLevels::PlayButton() { engine().scenes().loadScene(store::getInt(store::keys::Level)); }

} // namespace menus
