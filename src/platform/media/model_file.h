// Models as data: a JSON file lists the primitive parts of a low-poly shape, each with its shape,
// placement and colour. A part marked "mirror" is added a second time reflected across the model's
// YZ plane, so the two halves of a symmetric shape are written once.
//
//   { "name": "cone", "parts": [
//       { "shape": "cone", "position": [0, 0.4, 0], "scale": [0.5, 0.8, 0.5], "color": "#ff7a1a" },
//       { "shape": "box", "position": [0.3, 0.1, 0], "rotation": [0, 0, 15], "mirror": true } ] }
//
// Rotations are Euler degrees; colours "#rrggbb"; scale, rotation, colour and mirror may be left out.
#pragma once

#include "platform/core/engine.h"
#include "platform/media/mesh.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct ModelLoad {
    MeshPtr mesh;
    std::string error; // "FILE: field 'parts[2].shape': ..." when the file is bad
    bool ok() const { return mesh != nullptr; }
};

ModelLoad parseModel(std::string_view text, std::string fileName);
ModelLoad loadModelFile(const std::string& path);

// The models of assets/models/, each read once. A bad or missing file is logged once and gives null,
// so the object simply shows nothing.
class ModelLibrary : public System {
public:
    MeshPtr model(Engine& engine, std::string_view name);

private:
    std::map<std::string, MeshPtr, std::less<>> models_;
};

} // namespace engine
