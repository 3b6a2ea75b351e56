// Audio sources: what reaches the sound device, clip ends, hiding, copies and the clip cache.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// At 1000 samples a second in one channel, the sample count is the length in milliseconds: 0.5 s
// gives 500. The tests go by the name, since the device's lines and timesPlayed() carry it.
AudioClipPtr tone(const std::string& name, float seconds) {
    AudioClipData data;
    data.sampleRate = 1000;
    data.channels = 1;
    data.samples.assign(size_t(seconds * 1000), 0.25f);
    return AudioClip::fromData(name, std::move(data));
}

struct Audio : ::testing::Test {
    // The references below are taken from this engine, and members are built in the order they
    // stand, so it has to stay first.
    Engine engine;
    World& world = engine.world();
    AudioSystem& audio = engine.system<AudioSystem>();
    // Dereferenced without a check, so the fixture needs an audio system that runs on the
    // recording backend.
    RecordingAudioBackend& device = *audio.recordingBackend();

    // Nothing plays yet: a test sets loop, pitch and the like on the returned source before its
    // first play().
    AudioSource& source(const std::string& clipName, float seconds) {
        AudioSource& s = world.createObject("piece").addComponent<AudioSource>();
        s.clip = tone(clipName, seconds);
        return s;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

} // namespace

TEST_F(Audio, PlayPitchOneShotAndStopReachTheDevice) {
    AudioSource& engineSound = source("engine_loop", 1.0f);
    engineSound.loop = true;
    engineSound.play();
    // A ramp written every frame, as a tween does; an unchanged value is not sent again.
    for (float pitch : {0.0f, 0.7f, 1.4f, 1.4f}) {
        engineSound.pitch = pitch;
        // The voice starts at pitch 1, so the frame at 0 is a change as well. Four frames give
        // three updates, since the second 1.4 equals what was last sent.
        frames(1);
    }
    EXPECT_EQ(device.lastSettings("engine_loop").pitch, 1.4f);
    engineSound.playOneShot(tone("skid", 0.3f), 0.5f);
    // Takes the one-shot along: the loop's voice stops first, then the skid, which had started at
    // the source's pitch of 1.4.
    engineSound.stop();
    EXPECT_EQ(device.lines(), (std::vector<std::string>{
                                  "start engine_loop volume 1 pitch 1 loop",
                                  "update engine_loop volume 1 pitch 0 loop",
                                  "update engine_loop volume 1 pitch 0.7 loop",
                                  "update engine_loop volume 1 pitch 1.4 loop",
                                  "start skid volume 0.5 pitch 1.4",
                                  "stop engine_loop",
                                  "stop skid",
                              }));
    EXPECT_FALSE(engineSound.isPlaying());
    EXPECT_EQ(device.liveVoices(), 0u);
}

TEST_F(Audio, PlayRestartsFromTheStartAndPositionsAdvanceWithPitch) {
    AudioSource& crash = source("crash", 1.0f);
    crash.pitch = 2;
    crash.play();
    frames(2); // 2 frames * 0.1 s * pitch 2
    EXPECT_NEAR(crash.time(), 0.4f, 1e-4f);
    crash.play();
    // Read before another frame runs, so this is the reset made by play() itself.
    EXPECT_EQ(crash.time(), 0.0f);
    EXPECT_EQ(device.timesPlayed("crash"), 2u);
    EXPECT_EQ(device.liveVoices(), 1u) << "the restart stopped the first voice";
}

TEST_F(Audio, SingleClipsEndByThemselvesAndLoopsWrap) {
    AudioSource& single = source("crash", 0.5f);
    AudioSource& looping = source("engine_loop", 0.5f);
    looping.loop = true;
    single.play();
    looping.play();
    looping.playOneShot(tone("click", 0.2f));
    // The click of 0.2 s is over by now, while the single clip of 0.5 s has 0.1 s left.
    frames(4); // 0.4 s played
    EXPECT_TRUE(single.isPlaying());
    EXPECT_EQ(device.lines().back(), "stop click") << "a one-shot ends on its own";
    frames(3); // 0.7 s
    EXPECT_FALSE(single.isPlaying());
    // An ended clip goes back to its start instead of staying at 0.5.
    EXPECT_EQ(single.time(), 0.0f);
    EXPECT_TRUE(looping.isPlaying());
    // 0.7 s into a clip of 0.5 s wraps to 0.2.
    EXPECT_NEAR(looping.time(), 0.2f, 1e-4f);
    EXPECT_EQ(device.liveVoices(), 1u);
    EXPECT_EQ(audio.playingSources(), 1u);
    single.play(); // dropped from the sources driven when it ended, so taken up again
    frames(6);
    EXPECT_FALSE(single.isPlaying()) << "played again, it ends by itself again";
    EXPECT_EQ(device.lines().back(), "stop crash");
}

TEST_F(Audio, HidingStopsAndShowingPlaysOnAwakeSourcesAgain) {
    Object& o = world.createObject("gate");
    AudioSource& s = o.addComponent<AudioSource>();
    s.clip = tone("click", 5.0f);
    s.playOnAwake = true;
    s.play(); // playOnAwake only acts on enabling; this plays by hand
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device.liveVoices(), 0u);
    {
        log::Capture capture;
        // The object is hidden, so the call has to leave the source stopped and say so in a log
        // line that names the object.
        s.play();
        EXPECT_TRUE(capture.contains("audio source gate: play ignored"));
    }
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // One start by hand and one from being shown; the ignored play() adds none.
    EXPECT_EQ(device.timesPlayed("click"), 2u);
    world.destroy(o);
    // Checked before the next frame, so the voice ends with destroy() itself. The frame below then
    // runs the audio system with the source gone.
    EXPECT_EQ(device.liveVoices(), 0u) << "a destroyed source falls silent";
    frames(1);
}

TEST_F(Audio, CopyOfAPlayingSourceStartsSilentWithTheSameSettings) {
    AudioSource& s = source("engine_loop", 2.0f);
    s.volume = 0.3f;
    s.loop = true;
    s.play();
    // Copied in mid-play: the clip and the settings go over, the playing state does not.
    Object& copy = world.instantiate(s.object());
    AudioSource& c = *copy.getComponent<AudioSource>();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c.clip, s.clip);
    EXPECT_EQ(c.volume, 0.3f);
    s.stop();
    EXPECT_EQ(device.liveVoices(), 0u);
    c.play();
    frames(1);
    // The original was stopped above, so the one source counted is the copy.
    EXPECT_EQ(audio.playingSources(), 1u) << "the copy is driven as a source of its own";
}

TEST_F(Audio, ClipsComeFromTheCacheAndABadFileIsOneLineAndSilence) {
    AudioClipPtr crash = audio.loadClip(HX_SOURCE_ASSETS "/audio/crash.wav");
    EXPECT_TRUE(crash->ok());
    EXPECT_EQ(crash->name, "crash");
    EXPECT_GT(crash->length(), 0.0f);
    EXPECT_EQ(audio.loadClip(HX_SOURCE_ASSETS "/audio/crash.wav"), crash) << "read once";

    log::Capture capture;
    AudioClipPtr missing = audio.loadClip(HX_TEST_DATA "/no_such_sound.wav");
    AudioClipPtr again = audio.loadClip(HX_TEST_DATA "/no_such_sound.wav");
    // A failed load still hands out a clip, with ok() false, and that clip is kept too. The second
    // request gets the same one and adds no second error line.
    EXPECT_EQ(missing, again);
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(capture.count("no_such_sound.wav"), 1u);
    EXPECT_EQ(capture.lines().front().level, log::Level::Error);

    AudioSource& s = world.createObject("voice").addComponent<AudioSource>();
    s.clip = missing;
    s.play();
    frames(2);
    EXPECT_FALSE(s.isPlaying()) << "silence ends at once";
    EXPECT_EQ(device.liveVoices(), 0u);
}

TEST_F(Audio, AMutedChannelStartsNothingAndStoppingAChannelLeavesTheOther) {
    bool effectsMuted = false, musicMuted = false;
    // The rule reads both flags by reference, so a flag changed below counts for the next sound
    // without setting the rule again.
    audio.setMuteRule([&](AudioChannel c) { return c == AudioChannel::Music ? musicMuted : effectsMuted; });
    AudioSource& music = source("music_loop", 8.0f);
    music.channel = AudioChannel::Music;
    music.loop = true;
    AudioSource& effect = source("engine_loop", 1.0f);
    effect.loop = true;
    music.play();
    effect.play();
    frames(1);

    effectsMuted = true;
    // The flag and this call do different work: the flag keeps new sounds from starting, the call
    // ends those already running on the channel.
    audio.stopChannel(AudioChannel::Effects);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(music.isPlaying()) << "the other channel plays on";
    effect.play();
    effect.playOneShot(tone("crash", 0.2f));
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(device.timesPlayed("engine_loop"), 1u) << "a muted channel reaches no device";
    EXPECT_EQ(device.timesPlayed("crash"), 0u);

    effectsMuted = false;
    effect.play();
    // Plays made while muted are dropped, not saved up: the count goes from 1 to 2 with this
    // play() alone.
    EXPECT_EQ(device.timesPlayed("engine_loop"), 2u);
    EXPECT_EQ(device.liveVoices(), 2u);
}
