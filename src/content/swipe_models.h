// The simple shapes of the swipe scene, built from primitives: the five plane bodies (the standard one
// and the four plane packs), blocks, hurdles, walkers and slabs, which the level's dressing replaces by
// the models under assets/models/; and the effects: trails, bursts and the pieces' sounds.
#pragma once

#include "platform/core/color.h"
#include "platform/media/mesh.h"

#include <string>

namespace engine {
class Object;
class ParticleSystem;
class AudioSource;
} // namespace engine

namespace content::swipe_models {

inline constexpr int kPlaneBodies = 5;

// A plane `length` long (nose along +Z) in the colours of body `body` (0 standard, 1 to 4 the packs).
engine::MeshPtr plane(int body, float length);
engine::MeshPtr block();
engine::MeshPtr hurdle();
engine::MeshPtr walker();
// A flat slab of that size, centred on the origin, its top at y = 0.
engine::MeshPtr slab(float width, float depth);

void draw(engine::Object& object, engine::MeshPtr mesh, engine::Color color = engine::Color::white());

// A looping trail behind a driving piece; trail 0 is the template's own, 1 to 5 those of the trail packs.
engine::ParticleSystem& trail(engine::Object& object, int pack);
// A short burst of sparks (a contact) or of confetti (the finish and the win).
engine::ParticleSystem& sparks(engine::Object& object);
engine::ParticleSystem& confetti(engine::Object& object, int count);

// A source on the object playing the game's sound of that name ("crash" for assets/audio/crash.wav).
engine::AudioSource& sound(engine::Object& object, const std::string& name, bool loop = false, float volume = 1);

} // namespace content::swipe_models
