// Creates the engine's standard systems up front, in their loop order, so none is first made in the
// middle of a frame.
#pragma once

namespace engine {
class Engine;

void installStandardSystems(Engine& engine);

} // namespace engine
