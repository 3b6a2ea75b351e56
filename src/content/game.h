// Installs the whole game (scenes and services) into an engine; used by main, the runner and tests.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void installGame(engine::Engine& engine);
const char* gameName();
const char* gameVersion();

} // namespace content
