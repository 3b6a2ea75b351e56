/*
 * Reads the stored unlock flags once, when the menu starts, and opens the matching buttons; a
 * press then stores the chosen challenge and leaves for the SaveMode scene. An Instance that is
 * already set is kept.
 */
#include "menus/challenges.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "store/stored.h"
#include "swipe/challenges.h"

namespace Game {

engine::Ref<Challenges> Challenges::Instance;

void Challenges::visit(engine::FieldVisitor& v) {
    v.field("Loading", Loading);
    v.field("ChallengesBtns", ChallengesBtns);
    v.field("ChallengesBtnsLocks", ChallengesBtnsLocks);
}

void Challenges::awake() {
    if (!Instance) Instance = this;
}

void Challenges::start() {
    constexpr size_t kSeventh = 6;
    for (size_t i = 0; i < kChallengeKeys.size(); ++i) {
        // Only a stored 1 unlocks. Either list may be shorter than the keys, so each is checked by
        // itself.
        if (store::getInt(kChallengeKeys[i]) != 1) continue;
        // The seventh keeps its lock in view although it can be pressed.
        if (i != kSeventh && i < ChallengesBtnsLocks.size())
            if (engine::Object* lock = ChallengesBtnsLocks[i].get()) lock->setActive(false);
        if (i < ChallengesBtns.size())
            if (engine::ui::Button* b = ChallengesBtns[i].get()) b->interactable = true;
    }
}

void Challenges::SelectLevel(int levelNo) {
    // Stored before the scene change, so the next scene can read it.
    store::setInt(store::keys::CurrentChallengeLevel, levelNo);
    if (engine::Object* o = Loading.get()) o->setActive(true);
    engine().scenes().loadScene("SaveMode");
}

} // namespace Game
