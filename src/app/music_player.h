// The game's quiet music loop: one player for the whole run (a copy in a later scene removes itself),
// which plays whenever the music switch is on and sound is on, and starts again when it is switched
// back on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"

#include <string>

namespace app {

class MusicPlayer : public engine::Component {
    HX_COMPONENT(MusicPlayer)
  public:
    static constexpr float kVolume = 0.3f;
    static engine::Ref<MusicPlayer> Instance;
    engine::Ref<engine::AudioSource> source;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;
};

// An object with the player and its source playing `clipPath` (an asset path).
void addMusicPlayer(engine::World& world, const std::string& clipPath);

} // namespace app
