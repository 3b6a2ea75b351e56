// A swipe-mode piece's reaction bubbles: a short-lived picture over the piece when it bumps into a hurdle
// or another piece, a happy one with a sound when it reaches the finish; a hammer's touch destroys it.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"

#include <vector>

namespace Game {

class carEmoji : public engine::Component {
    HX_COMPONENT(carEmoji)
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr int kFirstContact = 0, kLastContact = 2;
    static constexpr int kFirstFinish = 4, kLastFinish = 6;

    std::vector<engine::ObjectRef> emojis; // 0 to 2 contacts, 4 to 6 the finish
    engine::AudioClipPtr FinishAudioWorking;
    // The piece has several sources (engine, crash, reaction); this one plays the finish.
    engine::Ref<engine::AudioSource> _audioSource;

    void visit(engine::FieldVisitor& v) override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    void TurnOFF();

private:
    // One bubble at a time: a new reaction replaces the one shown and gets its full time.
    void show(int first, int last);

    // A TurnOFF call of ours may still be waiting: only then is there one to cancel (a cancel looks
    // through every delayed call of the scene).
    bool turnOffPending_ = false;
};

} // namespace Game
