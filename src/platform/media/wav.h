// Reading and writing of WAV sound files: PCM 8/16-bit integer and 32-bit float in, 16-bit PCM out.
// A bad file is an error value naming the file and the problem; a lying header never makes us allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClipData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved frames, each value in -1..1

    size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// The clip on success; otherwise no clip and a message of the form "<file>: <problem>".
struct WavResult {
    std::optional<AudioClipData> clip;
    std::string error;

    bool ok() const { return clip.has_value(); }
};

// Files larger than this are refused before they are read: no game sound comes near it.
constexpr size_t kMaxWavFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxWavSampleRate = 384000;

WavResult readWav(const std::string& path);
// Decodes a whole file held in memory; sourceName only labels the messages.
WavResult parseWav(std::span<const std::uint8_t> bytes, std::string_view sourceName);

// 16-bit PCM encoding of a clip (samples beyond -1..1 are clamped). Empty when the clip is unusable;
// validateClip says why.
std::vector<std::uint8_t> encodeWav16(const AudioClipData& data);
// Empty when the clip can be written: 1 or 2 channels, a sample rate in range, whole frames.
std::string validateClip(const AudioClipData& data);
// Writes the clip as 16-bit PCM; returns an empty string on success, otherwise "<file>: <problem>".
std::string writeWav16(const std::string& path, const AudioClipData& data);

} // namespace engine
