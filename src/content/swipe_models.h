// Simple shapes of the swipe scene built from primitives (a block for tests, slabs for grounds; the
// pieces, blockers and walkers wear the models under assets/models/ through the level's dressing), and
// the effects: trails, bursts and the pieces' sounds.
#pragma once

#include "platform/core/color.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mesh.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
class ParticleSystem;
class AudioSource;
} // namespace engine

namespace content::swipe_models {

inline constexpr int kPlaneBodies = 5;

// A grey block with a yellow top, one cell wide.
engine::MeshPtr block();
// A flat slab of that size, centred on the origin, its top at y = 0.
engine::MeshPtr slab(float width, float depth);

// The marks of a level's zones: a speed bump (stop), a no-entry square (fail), a crown (the winning piece).
engine::MeshPtr stopMark();
engine::MeshPtr failMark();
engine::MeshPtr winMark();

void draw(engine::Object& object, engine::MeshPtr mesh, engine::Color color = engine::Color::white());

// A looping trail behind a driving piece; trail 0 is the template's own, 1 to 5 those of the trail packs.
engine::ParticleSystem& trail(engine::Object& object, int pack);
// A short burst of sparks (a contact) or of confetti (the finish and the win).
engine::ParticleSystem& sparks(engine::Object& object);
// Confetti flies in the planes' own colours.
engine::ParticleSystem& confetti(engine::Object& object, int count);

// The lively colours of the plane models (greys, whites and darks left out), for confetti.
std::vector<engine::Color> planeColors(engine::Engine& engine);

// A source on the object playing the game's sound of that name ("crash" for assets/audio/crash.wav).
engine::AudioSource& sound(engine::Object& object, const std::string& name, bool loop = false, float volume = 1);
// The same with a clip loaded already (a level's pieces share theirs).
engine::AudioSource& sound(engine::Object& object, engine::AudioClipPtr clip, bool loop = false, float volume = 1);
engine::AudioClipPtr soundClip(engine::Engine& engine, const std::string& name);

} // namespace content::swipe_models
