/*
 * Asks the engine for tween, physics, UI and audio in turn, so reordering these calls changes
 * which system is requested first.
 */
#include "platform/standard_systems.h"

#include "platform/core/engine.h"
#include "platform/media/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

void installStandardSystems(Engine& engine) {
    engine.system<TweenSystem>();
    engine.system<PhysicsSystem>();
    ui::UiSystem::ensure(engine);
    engine.system<AudioSystem>();
}

} // namespace engine
