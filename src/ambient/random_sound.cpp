/*
 * Speaks random clips on a timer that renews itself. start() takes the first turn at once; each
 * turn draws a clip and a pause, decides by scene and `isFirst` whether PlaySound is called, and
 * then schedules the next turn.
 */
#include "ambient/random_sound.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "store/data.h"

#include <string>

namespace Game {

void RandomSound::visit(engine::FieldVisitor& v) {
    v.field("justonce", justonce);
    std::vector<std::string> paths;
    for (const engine::AudioClipPtr& clip : VoiceOvers)
        paths.push_back(clip ? clip->path : std::string());
    // The copy shows whether the visitor changed the paths, so a visitor that only reads them
    // leaves the loaded clips alone.
    const std::vector<std::string> before = paths;
    v.field("VoiceOvers", paths);
    if (paths != before) {
        VoiceOvers.clear();
        for (const std::string& path : paths)
            VoiceOvers.push_back(path.empty() ? nullptr
                                              : engine().system<engine::AudioSystem>().loadClip(path));
    }
    v.field("isFirst", isFirst);
}

void RandomSound::start() {
    MakeRandomNumberForSound();
}

void RandomSound::MakeRandomNumberForSound() {
    engine::Random& random = engine().random();
    const int r = random.rangeInt(0, kClipChoices);
    // The upper bound is exclusive, hence the + 1: the pause is 13, 14, 15 or 16 seconds.
    const int t = random.rangeInt(kMinSeconds, kMaxSeconds + 1);
    const int scene = engine().scenes().activeScene().buildIndex;
    if (scene == kSwipeScene) {
        if (isFirst || !store::Data::bossLevelPlayPressed())
            isFirst = false;
        else
            PlaySound(r);
    } else if (scene == kTapScene) {
        if (isFirst)
            isFirst = false;
        else
            PlaySound(r);
    }
    // Scheduled after silent turns too, or the voice would stop at the first one.
    invoke("MakeRandomNumberForSound", float(t), [this] { MakeRandomNumberForSound(); });
}

void RandomSound::PlaySound(int randomNumber) {
    // The draw is 0 to 2 whatever the list's length, so with two clips a draw of 2 is a silent
    // turn.
    if (randomNumber < 0 || randomNumber >= int(VoiceOvers.size()) || !VoiceOvers[size_t(randomNumber)])
        return;
    // Through the source, so the sound switch holds as for every other sound.
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>())
        source->playOneShot(VoiceOvers[size_t(randomNumber)]);
}

} // namespace Game
