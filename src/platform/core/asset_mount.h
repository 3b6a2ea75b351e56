// One folder of the assets read from another directory, the rest staying where they are. The game
// says which folders (its levels kept outside the assets, say); the engine knows no game path.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct AssetMount {
    std::string folder; // relative to the assets, e.g. "models"
    std::filesystem::path dir;
};

} // namespace engine
