/*
 * Creates one object per call, gives it an AudioSource and a RandomSound, and fills the latter's
 * VoiceOvers list with clips loaded through the engine's AudioSystem. The set picks which fixed
 * list of names is loaded.
 */
#include "content/voice_overs.h"

#include "ambient/random_sound.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"

namespace content {

engine::Object& addVoiceOvers(engine::World& world, VoiceSet set) {
    // Clips under assets/audio/, spoken by the sound maker (tools/soundmaker/voices.txt).
    static constexpr const char* kSwipe[] = {"voice_great_parking", "voice_nice_move", "voice_keep_it_up"};
    static constexpr const char* kTap[] = {"voice_ready_for_takeoff", "voice_coming_through",
                                           "voice_well_done"};
    engine::Engine& engine = world.engine();
    engine::Object& announcer = world.createObject("VoiceOver");
    auto& source = announcer.addComponent<engine::AudioSource>();
    source.volume = 0.9f;
    auto& voice = announcer.addComponent<Game::RandomSound>();
    // Both lists must have the same length: the conditional yields an array to loop over only
    // while the two array types match.
    for (const char* name : set == VoiceSet::Swipe ? kSwipe : kTap)
        voice.VoiceOvers.push_back(engine.system<engine::AudioSystem>().loadClip(
            engine.assetPath(std::string("audio/") + name + ".wav").string()));
    return announcer;
}

} // namespace content
