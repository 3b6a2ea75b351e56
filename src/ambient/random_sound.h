// The announcer's voice-overs: every 13 to 16 seconds one of three clips may be spoken on the object's
// audio source. The first turn is always silent; in the swipe scene the voice keeps quiet until the
// boss-level play button was pressed, and outside the two play scenes it never speaks.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

#include <vector>

namespace Game {

class RandomSound : public engine::Component {
    HX_COMPONENT(RandomSound)
  public:
    static constexpr int kSwipeScene = 2;
    static constexpr int kTapScene = 3;
    static constexpr int kClipChoices = 3; // r is drawn from the first three clips
    static constexpr int kMinSeconds = 13, kMaxSeconds = 16;

    bool justonce = false; // authored, never read
    std::vector<engine::AudioClipPtr> VoiceOvers;
    bool isFirst = true;

    // The clips as file paths; a changed path loads that clip.
    void visit(engine::FieldVisitor& v) override;
    void start() override;

    // Draws the clip and the pause, speaks if this scene and turn allow it, and calls itself again
    // after the pause.
    void MakeRandomNumberForSound();
    // One clip of VoiceOvers, once; an index without a clip says nothing.
    void PlaySound(int randomNumber);
};

} // namespace Game
