// JSON dumps of the game's state for the runner and bug reports: stored settings, the object tree,
// one object with the visited fields of its components.
#pragma once

#include <string>

namespace engine {
class Engine;
class Object;
class SettingsStore;

std::string dumpStore(const SettingsStore& store);
std::string dumpTree(Engine& engine);
std::string dumpObject(const Object& object);

} // namespace engine
