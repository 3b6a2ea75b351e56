#include "content/tap_helicopter.h"

#include "content/swipe_models.h"
#include "levels/tap/rules.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "tapmode/helicopter_powerup_handler.h"
#include "tapmode/level_manager.h"
#include "tapmode/rotor_spin.h"

namespace content {

namespace {

namespace rules = tap_rules;

constexpr float kHelicopterScale = 1.5f;

engine::Object& modelObject(engine::World& world, engine::Object& parent, std::string name, const char* model, engine::Vec3 at) {
    engine::Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(at);
    if (engine::MeshPtr mesh = world.engine().system<engine::ModelLibrary>().model(world.engine(), model))
        o.addComponent<engine::MeshRenderer>().mesh = mesh;
    return o;
}

} // namespace

void buildTapHelicopter(engine::World& world, tapmode::LevelManager& manager, engine::Vec3 fieldHalf) {
    engine::Object& helicopter = world.createTemplate("Helicopter");
    // The body is drawn with the rotors apart, so that they can turn.
    engine::Object& body = modelObject(world, helicopter, "Body", "helicopter", {});
    // Drawn larger than the planes, so that it reads at once as what carries one away.
    body.transform().setLocalScale(engine::Vec3::one() * kHelicopterScale);
    auto& rotor = modelObject(world, body, "Rotor", "helicopter_rotor", {0, 1.78f, 0.2f}).addComponent<tapmode::RotorSpin>();
    rotor.axis = engine::Vec3::up();
    rotor.degreesPerSecond = 1080;
    auto& tail = modelObject(world, body, "TailRotor", "helicopter_tail_rotor", {0.14f, 1.2f, -2.1f}).addComponent<tapmode::RotorSpin>();
    tail.axis = engine::Vec3::right();
    tail.degreesPerSecond = 1800;
    engine::AudioSource& sound = swipe_models::sound(helicopter, "helicopter");
    sound.playOnAwake = true;
    helicopter.addComponent<tapmode::HelicopterPowerupHandler>();
    manager.helicopterPrefab = &helicopter;

    // Both places lie well outside the border's outer faces: it comes in high from the north-west and
    // leaves low to the east.
    const float out = rules::kBorderGap + rules::kBorderThickness + 8.0f;
    engine::Object& spawn = world.createObject("HelicopterSpawnpoint");
    spawn.transform().setPosition({-(fieldHalf.x + out), 10.0f, fieldHalf.z + out});
    manager.helicopterSpawnpoint = &spawn;
    engine::Object& end = world.createObject("HelicopterEndPoint");
    end.transform().setPosition({fieldHalf.x + out, kHelicopterEndHeight, 0});
    manager.helicopterEndPoint = &end;
}

} // namespace content
