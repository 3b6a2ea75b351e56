/*
 * Supplies the look and sound of the swipe scene: small meshes put together from primitives,
 * particle systems set up on an object the caller provides, and audio sources. The mesh functions
 * return a mesh that draw can attach to an object, while the effect and sound functions add their
 * component at once and return it for the caller to keep. Confetti takes its palette from
 * planeColors, which reads the plane models through the engine's ModelLibrary.
 */
#include "content/swipe_models.h"

#include "platform/core/engine.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "platform/media/particle_system.h"

#include <algorithm>
#include <array>

namespace content::swipe_models {

namespace {

using engine::Color;
using engine::MeshPart;
using engine::PrimitiveShape;
using engine::Quat;
using engine::Vec3;

MeshPart part(PrimitiveShape shape, Vec3 position, Vec3 scale, Color color, Quat rotation = Quat::identity()) {
    MeshPart p;
    p.shape = shape;
    p.position = position;
    p.scale = scale;
    p.color = color;
    p.rotation = rotation;
    return p;
}

} // namespace

// The body rests on y = 0 and reaches 1.0. The cap spans 0.99 to 1.05, sinking slightly into the
// body so that their faces don't coincide and flicker.
engine::MeshPtr block() {
    return engine::Mesh::model("block", {part(PrimitiveShape::Box, {0, 0.5f, 0}, {1.7f, 1.0f, 1.7f}, Color::hex(0x8A94A6)),
                                         part(PrimitiveShape::Box, {0, 1.02f, 0}, {1.5f, 0.06f, 1.5f}, Color::hex(0xFFC83D))});
}

engine::MeshPtr slab(float width, float depth) {
    return engine::Mesh::model("slab", {part(PrimitiveShape::Box, {0, -0.05f, 0}, {width, 0.1f, depth}, Color::white())});
}

engine::MeshPtr stopMark() {
    // A speed bump across the cell: a low yellow hump with dark stripes.
    std::vector<MeshPart> parts{part(PrimitiveShape::Box, {0, 0.07f, 0}, {1.7f, 0.14f, 0.6f}, Color::hex(0xF2C94C))};
    // Five stripes at x = -0.68 to 0.68; the outer ones end at 0.75, inside the hump's 0.85. They
    // rise 0.007 above its top and stick out 0.01 at front and back, which keeps them visible.
    for (int i = -2; i <= 2; ++i)
        parts.push_back(part(PrimitiveShape::Box, {float(i) * 0.34f, 0.142f, 0}, {0.14f, 0.01f, 0.62f}, Color::hex(0x2B2B38)));
    return engine::Mesh::model("stop_mark", std::move(parts));
}

engine::MeshPtr failMark() {
    // A see-through red square on the ground and a no-entry sign standing in it.
    const Quat upright = Quat::euler(90, 0, 0);
    // The disc is a cylinder tipped by 90 degrees so its flat face looks along Z. The white bar is
    // shifted to the -Z side, so the sign reads from there.
    return engine::Mesh::model(
        "fail_mark", {part(PrimitiveShape::Plane, {0, 0.03f, 0}, {1.8f, 1, 1.8f}, Color::hex(0xEB5757, 0.45f)),
                      part(PrimitiveShape::Cylinder, {0, 0.55f, 0}, {0.08f, 1.1f, 0.08f}, Color::hex(0x8A94A6)),
                      part(PrimitiveShape::Cylinder, {0, 1.3f, 0}, {0.9f, 0.08f, 0.9f}, Color::hex(0xEB5757), upright),
                      part(PrimitiveShape::Box, {0, 1.3f, -0.05f}, {0.6f, 0.16f, 0.02f}, Color::white())});
}

engine::MeshPtr winMark() {
    // A gold crown over the winning piece.
    std::vector<MeshPart> parts{part(PrimitiveShape::Cylinder, {0, 0, 0}, {0.8f, 0.22f, 0.8f}, Color::hex(0xF2C94C))};
    // The points stand 72 degrees apart on a circle of radius 0.32, starting at +Z: point 1 lands
    // at about x = 0.30, z = 0.10. The red gem then goes on the opposite side, at -Z.
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 72.0f * engine::kDegToRad;
        parts.push_back(part(PrimitiveShape::Cone, {std::sin(a) * 0.32f, 0.25f, std::cos(a) * 0.32f}, {0.26f, 0.32f, 0.26f},
                             Color::hex(0xF2C94C)));
    }
    parts.push_back(part(PrimitiveShape::Sphere, {0, 0.02f, -0.4f}, {0.14f, 0.14f, 0.06f}, Color::hex(0xEB5757)));
    return engine::Mesh::model("win_mark", std::move(parts));
}

void draw(engine::Object& object, engine::MeshPtr mesh, Color color) {
    engine::Material material;
    material.baseColor = color;
    object.addComponent<engine::MeshRenderer>(std::move(mesh), material);
}

// Particles leave towards -Z, the tail side of a piece. At 40 a second living half a second, about
// 20 are alive at once, well below the cap of 60.
engine::ParticleSystem& trail(engine::Object& object, int pack) {
    static constexpr std::array<Color, 6> colors{Color::hex(0xDDE3EC), Color::hex(0xFFC83D), Color::hex(0x2FB5A8),
                                                 Color::hex(0xEB5757), Color::hex(0x9B51E0), Color::hex(0x27AE60)};
    auto& p = object.addComponent<engine::ParticleSystem>();
    p.duration = 0.5f;
    p.looping = true;
    p.emissionRate = 40;
    p.startLifetime = 0.5f;
    p.startSpeed = 1.0f;
    p.direction = {0, 0, -1};
    p.spreadAngle = 15;
    p.startSize = 0.35f;
    p.endSizeFactor = 0.1f;
    // A pack outside 0 to 5 falls back to colour 0 rather than the nearest one, so 7 gives the
    // same trail as 0.
    p.startColor = colors[size_t(pack < 0 || pack > 5 ? 0 : pack)];
    // The same colour with no alpha, so the trail fades out without changing hue.
    p.endColor = {p.startColor.r, p.startColor.g, p.startColor.b, 0};
    p.maxParticles = 60;
    return p;
}

engine::ParticleSystem& sparks(engine::Object& object) {
    auto& p = object.addComponent<engine::ParticleSystem>();
    p.duration = 0.3f;
    p.looping = false;
    p.emissionRate = 0;
    // One burst of 28 at time 0; with the emission rate at 0 nothing else is emitted.
    p.bursts = {{0, 28}};
    p.startLifetime = 0.45f;
    p.startSpeed = 5;
    p.speedVariation = 0.4f;
    p.spreadAngle = 85;
    p.gravity = 9;
    p.startSize = 0.3f;
    p.endSizeFactor = 0.3f;
    p.startColor = Color::hex(0xFFD95A);
    p.endColor = Color::hex(0xEB5757, 0);
    // A soft puff that swells and is gone within half a second, so the knock reads from afar.
    engine::Object& puffObject = object.world().createObject("Puff", &object.transform());
    auto& puff = puffObject.addComponent<engine::ParticleSystem>();
    puff.duration = 0.3f;
    puff.looping = false;
    puff.emissionRate = 0;
    puff.bursts = {{0, 8}};
    puff.startLifetime = 0.5f;
    puff.startSpeed = 1.2f;
    puff.spreadAngle = 180;
    puff.startSize = 0.5f;
    // Grows from 0.5 to 1.3 over its life, whereas the sparks shrink from 0.3 to 0.09.
    puff.endSizeFactor = 2.6f;
    puff.startColor = Color::hex(0xFFFFFF, 0.85f);
    puff.endColor = Color::hex(0xDDE3EC, 0);
    return p;
}

engine::ParticleSystem& confetti(engine::Object& object, int count) {
    auto& p = object.addComponent<engine::ParticleSystem>();
    p.duration = 1.0f;
    p.looping = false;
    p.emissionRate = 0;
    p.bursts = {{0, count}};
    p.startLifetime = 2.0f;
    p.startSpeed = 8;
    p.speedVariation = 0.4f;
    p.spreadAngle = 40;
    p.gravity = 5;
    p.startSize = 0.42f;
    p.endSizeFactor = 0.7f;
    p.startColor = Color::hex(0x2FB5A8);
    p.endColor = Color::hex(0xFF8A3D, 0);
    p.palette = planeColors(object.world().engine());
    return p;
}

// Colours keep the order in which the models first show them, and exact repeats are dropped. A
// model that can't be had is skipped.
std::vector<Color> planeColors(engine::Engine& engine) {
    std::vector<Color> out;
    for (const char* name : {"plane_standard", "plane_pack1", "plane_pack2", "plane_pack3", "plane_pack4"}) {
        engine::MeshPtr mesh = engine.system<engine::ModelLibrary>().model(engine, name);
        if (!mesh) continue;
        for (const engine::MeshPart& part : mesh->parts()) {
            const Color c = part.color;
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // The spread between channels stands for liveliness: (1.0, 0.5, 0.2) has 0.8 and
            // stays, (0.85, 0.9, 0.95) has 0.1 and goes. The second test drops dark tones such as
            // (0.35, 0.02, 0), whose spread alone would pass.
            if (hi - lo < 0.3f || hi < 0.4f) continue;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    }
    // Keeps the palette from being empty when no model loads or none has a lively colour.
    if (out.empty()) out = {Color::hex(0xFF8A3D), Color::hex(0x2FB5A8), Color::hex(0xFFC83D), Color::hex(0xE8463A)};
    return out;
}

engine::AudioClipPtr soundClip(engine::Engine& engine, const std::string& name) {
    return engine.system<engine::AudioSystem>().loadClip(engine.assetPath("audio/" + name + ".wav").string());
}

engine::AudioSource& sound(engine::Object& object, engine::AudioClipPtr clip, bool loop, float volume) {
    auto& s = object.addComponent<engine::AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    s.volume = volume;
    return s;
}

// Loads the clip on each call, so for many objects with one sound it is better to call soundClip
// once and use the overload above.
engine::AudioSource& sound(engine::Object& object, const std::string& name, bool loop, float volume) {
    return sound(object, soundClip(object.world().engine(), name), loop, volume);
}

} // namespace content::swipe_models
