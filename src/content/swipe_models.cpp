#include "content/swipe_models.h"

#include "platform/core/engine.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"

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

struct Livery {
    Color hull, wing, accent;
};

// The standard body and the four plane packs of the shop.
constexpr std::array<Livery, kPlaneBodies> kLiveries{{
    {Color::hex(0xF4F6FA), Color::hex(0x2F80ED), Color::hex(0xEB5757)},
    {Color::hex(0xFFC83D), Color::hex(0x3A3A3A), Color::hex(0xFF8A3D)},
    {Color::hex(0x2FB5A8), Color::hex(0xF4F6FA), Color::hex(0x16233F)},
    {Color::hex(0x9B51E0), Color::hex(0xF2C94C), Color::hex(0xF4F6FA)},
    {Color::hex(0x3A3A3A), Color::hex(0xEB5757), Color::hex(0xFFC83D)},
}};

} // namespace

engine::MeshPtr plane(int body, float length) {
    const Livery& l = kLiveries[size_t(body < 0 || body >= kPlaneBodies ? 0 : body)];
    const float half = length * 0.5f;
    const Quat alongZ = Quat::euler(90, 0, 0); // a capsule lies down, its axis along +Z
    const float span = 1.55f + 0.05f * float(body);
    return engine::Mesh::model(
        "plane" + std::to_string(body),
        {
            part(PrimitiveShape::Capsule, {0, 0.55f, 0}, {0.55f, length * 0.92f, 0.55f}, l.hull, alongZ),
            part(PrimitiveShape::Box, {0, 0.5f, half * 0.1f}, {span, 0.08f, length * 0.22f}, l.wing),
            part(PrimitiveShape::Box, {0, 0.62f, -half * 0.78f}, {0.8f, 0.06f, length * 0.12f}, l.wing),
            part(PrimitiveShape::Box, {0, 0.9f, -half * 0.8f}, {0.06f, 0.5f, length * 0.12f}, l.accent),
            part(PrimitiveShape::Sphere, {0, 0.68f, half * 0.62f}, {0.32f, 0.22f, 0.4f}, Color::hex(0x16233F)),
        });
}

engine::MeshPtr block() {
    return engine::Mesh::model("block", {part(PrimitiveShape::Box, {0, 0.5f, 0}, {1.7f, 1.0f, 1.7f}, Color::hex(0x8A94A6)),
                                         part(PrimitiveShape::Box, {0, 1.02f, 0}, {1.5f, 0.06f, 1.5f}, Color::hex(0xFFC83D))});
}

engine::MeshPtr hurdle() {
    return engine::Mesh::model("hurdle",
                               {part(PrimitiveShape::Box, {0, 0.35f, 0}, {1.7f, 0.25f, 0.3f}, Color::hex(0xEB5757)),
                                part(PrimitiveShape::Box, {-0.7f, 0.2f, 0}, {0.15f, 0.4f, 0.15f}, Color::white()),
                                part(PrimitiveShape::Box, {0.7f, 0.2f, 0}, {0.15f, 0.4f, 0.15f}, Color::white())});
}

engine::MeshPtr walker() {
    return engine::Mesh::model("walker",
                               {part(PrimitiveShape::Capsule, {0, 0.6f, 0}, {0.45f, 1.0f, 0.35f}, Color::hex(0x2F80ED)),
                                part(PrimitiveShape::Sphere, {0, 1.35f, 0}, {0.35f, 0.35f, 0.35f}, Color::hex(0xF2C9A0))});
}

engine::MeshPtr slab(float width, float depth) {
    return engine::Mesh::model("slab", {part(PrimitiveShape::Box, {0, -0.05f, 0}, {width, 0.1f, depth}, Color::white())});
}

void draw(engine::Object& object, engine::MeshPtr mesh, Color color) {
    engine::Material material;
    material.baseColor = color;
    object.addComponent<engine::MeshRenderer>(std::move(mesh), material);
}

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
    p.startColor = colors[size_t(pack < 0 || pack > 5 ? 0 : pack)];
    p.endColor = {p.startColor.r, p.startColor.g, p.startColor.b, 0};
    p.maxParticles = 60;
    return p;
}

engine::ParticleSystem& sparks(engine::Object& object) {
    auto& p = object.addComponent<engine::ParticleSystem>();
    p.duration = 0.3f;
    p.looping = false;
    p.emissionRate = 0;
    p.bursts = {{0, 16}};
    p.startLifetime = 0.35f;
    p.startSpeed = 4;
    p.spreadAngle = 80;
    p.gravity = 9;
    p.startSize = 0.15f;
    p.startColor = Color::hex(0xFFC83D);
    p.endColor = Color::hex(0xEB5757, 0);
    return p;
}

engine::ParticleSystem& confetti(engine::Object& object, int count) {
    auto& p = object.addComponent<engine::ParticleSystem>();
    p.duration = 1.0f;
    p.looping = false;
    p.emissionRate = 0;
    p.bursts = {{0, count}};
    p.startLifetime = 1.4f;
    p.startSpeed = 7;
    p.speedVariation = 0.4f;
    p.spreadAngle = 45;
    p.gravity = 6;
    p.startSize = 0.25f;
    p.startColor = Color::hex(0x2FB5A8);
    p.endColor = Color::hex(0xFF8A3D);
    return p;
}

engine::AudioSource& sound(engine::Object& object, const std::string& name, bool loop, float volume) {
    auto& s = object.addComponent<engine::AudioSource>();
    engine::Engine& e = object.world().engine();
    s.clip = e.system<engine::AudioSystem>().loadClip(e.assetPath("audio/" + name + ".wav").string());
    s.loop = loop;
    s.volume = volume;
    return s;
}

} // namespace content::swipe_models
