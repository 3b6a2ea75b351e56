/*
 * Turns JSON descriptions into meshes and remembers them by name. parseModel and loadModelFile
 * differ only in where the text comes from; both hand a reader to read(), which yields either a
 * mesh or an error text. ModelLibrary calls loadModelFile for a name it has not met and stores the
 * outcome.
 */
#include "platform/media/model_file.h"

#include "platform/core/data_reader.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Counts the entries in the file; mirrored copies come on top, so a mesh can hold up to 512 parts.
constexpr size_t kMaxParts = 256;

// Writes out only on success, so a bad text leaves the part's colour as it was. Both letter cases
// are accepted.
bool parseHexColor(std::string_view s, Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (char c : s.substr(1)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + unsigned(d);
    }
    out = Color::hex(v);
    return true;
}

ModelLoad read(DataReader& reader) {
    DataNode root = reader.root();
    root.rejectUnknownFields({"name", "parts"});
    std::string name = root.requiredString("name");
    std::vector<MeshPart> parts;
    for (DataNode p : root.requiredArray("parts", kMaxParts)) {
        p.rejectUnknownFields({"shape", "position", "rotation", "scale", "color", "mirror"});
        MeshPart part;
        std::string shape = p.requiredString("shape");
        // An unknown shape is reported only while the reader has no earlier error. The loop runs
        // on either way, and the check after it decides whether a mesh is built.
        if (auto s = parseShape(shape))
            part.shape = *s;
        else if (reader.ok())
            p.required("shape").fail("expected one of box, sphere, cylinder, cone, capsule, plane, quad, found \"" +
                                     shape + "\"");
        part.position = p.requiredVec3("position");
        Vec3 euler = p.optionalVec3("rotation", {});
        part.rotation = Quat::euler(euler);
        part.scale = p.optionalVec3("scale", Vec3::one());
        std::string colour = p.optionalString("color", "#ffffff");
        if (!parseHexColor(colour, part.color) && reader.ok())
            p.required("color").fail("expected a colour \"#rrggbb\", found \"" + colour + "\"");
        parts.push_back(part);
        if (p.optionalBool("mirror", false)) {
            MeshPart m = part;
            // Position (0.3, 0.1, 0) with rotation (0, 0, 15) becomes (-0.3, 0.1, 0) with (0, 0,
            // -15). The scale stays positive because each primitive is its own mirror image.
            m.position.x = -m.position.x;
            // A reflection across YZ turns the yaw and roll the other way.
            m.rotation = Quat::euler({euler.x, -euler.y, -euler.z});
            parts.push_back(m);
        }
    }
    if (reader.ok() && parts.empty()) root.required("parts").fail("a model needs at least one part");
    if (!reader.ok()) return {nullptr, reader.error()};
    return {Mesh::model(name, std::move(parts)), {}};
}

} // namespace

ModelLoad parseModel(std::string_view text, std::string fileName) {
    DataReader reader = DataReader::fromText(text, std::move(fileName));
    return read(reader);
}

ModelLoad loadModelFile(const std::string& path) {
    DataReader reader = DataReader::fromFile(path);
    return read(reader);
}

MeshPtr ModelLibrary::model(Engine& engine, std::string_view name) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    ModelLoad load = loadModelFile(engine.assetPath("models/" + std::string(name) + ".json").string());
    if (!load.ok()) log::error("model not shown: " + load.error);
    // A null mesh is stored too, which is why a failed file is neither read nor logged again. The
    // key is the requested name, not the "name" field in the file.
    return models_[std::string(name)] = load.mesh;
}

} // namespace engine
