/*
 * Converts a level number counted from 1 to positions counted from 0: level 3 enables only
 * `levels[2]` and stores 2.
 */
#include "app/level_load.h"

#include "store/stored.h"

namespace app {

void LevelLoad::nextLevel(int levelnumber) {
    for (size_t i = 0; i < levels.size(); ++i)
        if (engine::Component* animator = levels[i].get()) animator->setEnabled(levelnumber == int(i) + 1);
    store::setInt(store::keys::parkinglevels, levelnumber - 1);
}

} // namespace app
