/*
 * The burst call takes its object and returns without using it.
 */
#include "swipe/effects.h"

namespace Game {

void playBurst(engine::ObjectRef object) { (void)object; }

} // namespace Game
