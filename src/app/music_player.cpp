/*
 * Keeps one music object alive across scenes and checks its source every frame. Polling is what
 * restarts the loop after the switch comes back on, with no event needed.
 */
#include "app/music_player.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/audio_system.h"
#include "store/sound_settings.h"

namespace app {

engine::Ref<MusicPlayer> MusicPlayer::Instance;

void MusicPlayer::visit(engine::FieldVisitor& v) {
    v.field("source", source);
}

void MusicPlayer::awake() {
    if (Instance && Instance.get() != this) {
        // The whole object goes, so the duplicate's audio source goes with it.
        object().world().destroy(object());
        return;
    }
    Instance = this;
    object().dontDestroyOnLoad();
}

void MusicPlayer::update() {
    engine::AudioSource* s = source.get();
    if (Instance.get() != this || !s || s->isPlaying() || !store::isMusicOn()) return;
    s->play();
}

void addMusicPlayer(engine::World& world, const std::string& clipPath) {
    if (MusicPlayer::Instance) return;
    engine::Object& o = world.createObject("Music");
    auto& source = o.addComponent<engine::AudioSource>();
    source.clip = world.engine().system<engine::AudioSystem>().loadClip(world.engine().assetPath(clipPath).string());
    source.loop = true;
    source.volume = MusicPlayer::kVolume;
    source.channel = engine::AudioChannel::Music;
    // The source is assigned after the component is added, which is why update() accepts an empty
    // source.
    o.addComponent<MusicPlayer>().source = &source;
}

} // namespace app
