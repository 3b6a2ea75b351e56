// Fuzzes the model file reader: any text gives a mesh or one message naming the file, never a crash, and
// an accepted model's parts and bounds are finite numbers (the renderer and the shadows size from them).
#include "platform/media/model_file.h"

#include <cmath>
#include "check.h"

#include <cstdint>

using fuzz::check;

namespace {

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ModelLoad load = engine::parseModel(text, "model.json");
    check(load.ok() == load.error.empty());
    if (!load.ok()) {
        check(load.error.starts_with("model.json: "));
        return 0;
    }
    for (const engine::MeshPart& part : load.mesh->parts()) {
        check(finite(part.position) && finite(part.scale));
        const engine::Bounds b = part.bounds();
        check(finite(b.min) && finite(b.max));
    }
    return 0;
}
