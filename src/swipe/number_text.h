// Numbers in diagnostics and labels, written the shortest way that reads back the same value.
#pragma once

#include <string>

namespace Game {

std::string numberText(float value);

} // namespace Game
