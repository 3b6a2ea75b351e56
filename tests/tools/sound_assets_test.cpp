// The committed sounds under assets/audio: each loads, is audible, unclipped and click-free at its
// edges, and the loops (engine, music) join their own start.
#include "platform/media/wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAudio = fs::path(HX_SOURCE_ASSETS) / "audio";

struct Levels {
    float peak = 0;
    float rms = 0;
    size_t atFullScale = 0;
};

Levels levelsOf(const AudioClipData& clip) {
    Levels l;
    double sum = 0;
    for (float v : clip.samples) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
        if (v >= 32767.0f / 32768.0f || v <= -1.0f) ++l.atFullScale;
    }
    l.rms = clip.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
    return l;
}

// Loads one shipped sound and checks what every one of them must satisfy.
AudioClipData loadChecked(const fs::path& file, float longest = 2.0f) {
    WavResult r = readWav(file.string());
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) return {};
    const AudioClipData& clip = *r.clip;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 44100) << clip.sampleRate;
    EXPECT_GT(clip.lengthSeconds(), 0.03f);
    EXPECT_LT(clip.lengthSeconds(), longest);
    Levels l = levelsOf(clip);
    // Normalised to about -3 dBFS: clearly audible, with headroom.
    EXPECT_NEAR(20 * std::log10(l.peak), -3.0f, 0.5f);
    EXPECT_EQ(l.atFullScale, 0u);
    EXPECT_GT(l.rms, 0.03f) << "nearly silent";
    return clip;
}

} // namespace

TEST(SoundAssets, EffectsLoadAndAreCleanOneShots) {
    const char* oneShots[] = {"crash", "skid", "click", "plane_exit", "reaction", "finish",
                              "win", "hammer_smash", "hurdle_down", "coin"};
    for (const char* name : oneShots) {
        SCOPED_TRACE(name);
        AudioClipData clip = loadChecked(kAudio / (std::string(name) + ".wav"));
        if (clip.samples.empty()) continue;
        // Faded edges: a sound that starts or stops on a step clicks.
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
    }
}

TEST(SoundAssets, LoopsJoinTheirStart) {
    const struct {
        const char* name;
        float seconds;
    } loops[] = {{"engine_loop", 1.0f}, {"music_loop", 8.0f}};
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.name);
        AudioClipData clip = loadChecked(kAudio / (std::string(loop.name) + ".wav"), loop.seconds + 1);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_NEAR(clip.lengthSeconds(), loop.seconds, 0.05f);
        const std::vector<float>& s = clip.samples;
        float largestStep = 0;
        double sum = 0;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(s[i + 1] - s[i]));
            sum += s[i];
        }
        float wrapStep = std::fabs(s.front() - s.back());
        EXPECT_LT(wrapStep, 0.05f);
        EXPECT_LE(wrapStep, largestStep) << "the seam is the sharpest step of the loop";
        // A DC offset would thump at every start of the loop's playback.
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01);
    }
}

TEST(SoundAssets, VoiceOversAndTotalSize) {
    size_t voices = 0;
    std::uintmax_t total = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(kAudio)) {
        total += e.file_size();
        std::string name = e.path().filename().string();
        if (name.rfind("voice_", 0) != 0 || e.path().extension() != ".wav") continue;
        SCOPED_TRACE(name);
        ++voices;
        loadChecked(e.path());
    }
    // The ambient voice-over player picks among three lines.
    EXPECT_GE(voices, 3u);
    EXPECT_LT(total, 2u * 1024 * 1024) << "sounds should stay small";
}
