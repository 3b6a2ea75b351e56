// Small helpers for the particle bursts of the swipe mode.
#pragma once

#include "platform/core/ref.h"

namespace Game {

// Plays the particle system on that object with its child systems; nothing when it is gone.
void playBurst(engine::ObjectRef object);

} // namespace Game
