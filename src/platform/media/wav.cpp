// WAV decoding walks the RIFF chunks and checks every declared size against the bytes really present,
// so each allocation is bounded by the file itself.
#include "platform/media/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Low byte first, as WAV stores numbers, whatever the host's byte order: 0x44 0xAC reads as
// 0xAC44, 44100. The caller must have checked that both bytes lie inside b.
std::uint16_t u16At(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened before its shift, since as an int the top one could be shifted into the
// sign bit.
std::uint32_t u32At(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool tagIs(std::span<const std::uint8_t> b, size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// Chunk ids come from the file, so unprintable bytes are shown as escapes.
std::string printableTag(std::span<const std::uint8_t> b, size_t at) {
    std::string out = "'";
    for (size_t i = 0; i < 4; ++i) {
        unsigned char c = b[at + i];
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "'";
}

WavResult fail(std::string_view source, const std::string& problem) {
    WavResult r;
    r.error = std::string(source) + ": " + problem;
    return r;
}

// readFormat fills these in before it has checked them, so they hold good only when it returned an
// empty string.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Empty on success.
std::string readFormat(std::span<const std::uint8_t> fmt, Format& out) {
    if (fmt.size() < 16) {
        return "'fmt ' chunk is " + std::to_string(fmt.size()) + " bytes, needs at least 16";
    }
    out.tag = u16At(fmt, 0);
    out.channels = u16At(fmt, 2);
    std::uint32_t rate = u32At(fmt, 4);
    out.blockAlign = u16At(fmt, 12);
    out.bits = u16At(fmt, 14);
    if (out.tag == kFormatExtensible) {
        if (fmt.size() < 40) {
            return "extensible 'fmt ' chunk is " + std::to_string(fmt.size()) + " bytes, needs 40";
        }
        // The sub-format GUID begins with the plain format tag.
        out.tag = u16At(fmt, 24);
    }
    if (out.tag == kFormatPcm) {
        if (out.bits != 8 && out.bits != 16) {
            return "unsupported PCM bit depth " + std::to_string(out.bits) + " (8 and 16 are supported)";
        }
    } else if (out.tag == kFormatFloat) {
        if (out.bits != 32) {
            return "unsupported float bit depth " + std::to_string(out.bits) + " (32 is supported)";
        }
    } else {
        char tag[8];
        std::snprintf(tag, sizeof tag, "0x%04x", out.tag);
        return std::string("unsupported format tag ") + tag + " (PCM and IEEE float are supported)";
    }
    if (out.channels != 1 && out.channels != 2) {
        return "unsupported channel count " + std::to_string(out.channels) + " (mono and stereo are supported)";
    }
    // Compared while still unsigned: a rate above the int range is refused here rather than turned
    // negative by the cast below.
    if (rate == 0 || rate > static_cast<std::uint32_t>(kMaxWavSampleRate)) {
        return "implausible sample rate " + std::to_string(rate) + " Hz";
    }
    out.sampleRate = static_cast<int>(rate);
    // Stereo at 16 bits must give 2 * 16 / 8 = 4. With channels and bits already limited, a match
    // also means the align is not 0, which parseWav relies on when it divides the data by it.
    int expectedAlign = out.channels * out.bits / 8;
    if (out.blockAlign != expectedAlign) {
        return "block align " + std::to_string(out.blockAlign) + " does not match " +
               std::to_string(out.channels) + " channel(s) of " + std::to_string(out.bits) + " bits";
    }
    return {};
}

// The offset counts bytes, and the caller makes sure a whole sample lies there. Whatever the
// format, the result lies in -1..1.
float decodeSample(std::span<const std::uint8_t> data, size_t at, const Format& f) {
    if (f.tag == kFormatFloat) {
        std::uint32_t bits = u32At(data, at);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // A float file may hold NaN or values past full scale; the mixer relies on -1..1.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
    // becomes 0.992.
    if (f.bits == 8) {
        return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
    }
    // The cast brings back the sign: 0xFFFF is -1, not 65535. Dividing by 32768 maps -32768 to
    // exactly -1 and 32767 to just under 1.
    auto s = static_cast<std::int16_t>(u16At(data, at));
    return static_cast<float>(s) / 32768.0f;
}

} // namespace

WavResult parseWav(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    if (bytes.size() < 12) {
        return fail(sourceName, "too short for a RIFF header (" + std::to_string(bytes.size()) + " bytes)");
    }
    if (!tagIs(bytes, 0, "RIFF")) {
        return fail(sourceName, "not a RIFF file (starts with " + printableTag(bytes, 0) + ")");
    }
    if (!tagIs(bytes, 8, "WAVE")) {
        return fail(sourceName, "RIFF form is " + printableTag(bytes, 8) + ", not 'WAVE'");
    }
    // Summed in 64 bits, as a declared size of 0xFFFFFFFF plus 8 would wrap to 7 in 32 bits and
    // slip past the comparison with the file's size.
    std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(u32At(bytes, 4));
    if (riffEnd > bytes.size()) {
        return fail(sourceName, "truncated: RIFF header declares " + std::to_string(riffEnd) +
                                    " bytes but the file holds " + std::to_string(bytes.size()));
    }
    if (riffEnd < 12) {
        return fail(sourceName, "RIFF size " + std::to_string(riffEnd - 8) + " is too small for a WAVE form");
    }
    // Bytes past the RIFF form are not ours to read.
    auto form = bytes.first(static_cast<size_t>(riffEnd));

    // Optional, so that an empty chunk differs from a missing one: a data chunk of 0 bytes is
    // accepted and gives a clip without samples.
    std::optional<std::span<const std::uint8_t>> fmt;
    std::optional<std::span<const std::uint8_t>> data;
    size_t pos = 12;
    // pos never passes form.size(), because each step is capped by what remains; the subtractions
    // below therefore cannot wrap.
    while (pos < form.size()) {
        if (form.size() - pos < 8) {
            return fail(sourceName, "truncated chunk header at byte " + std::to_string(pos));
        }
        std::uint32_t size = u32At(form, pos + 4);
        size_t remaining = form.size() - pos - 8;
        if (size > remaining) {
            return fail(sourceName, "truncated chunk " + printableTag(form, pos) + " at byte " +
                                        std::to_string(pos) + ": declares " + std::to_string(size) +
                                        " bytes but only " + std::to_string(remaining) + " remain");
        }
        auto body = form.subspan(pos + 8, size);
        // The first chunk of each kind counts; repeats and unknown ids are stepped over. Decoding
        // waits until the walk is done, so data may come before fmt.
        if (tagIs(form, pos, "fmt ") && !fmt) {
            fmt = body;
        } else if (tagIs(form, pos, "data") && !data) {
            data = body;
        }
        // Chunks are padded to even sizes; a missing pad byte on the last chunk is harmless.
        pos += 8 + std::min<size_t>(size + (size & 1u), remaining);
    }
    if (!fmt) {
        return fail(sourceName, "no 'fmt ' chunk");
    }
    if (!data) {
        return fail(sourceName, "no 'data' chunk");
    }
    Format format;
    if (std::string problem = readFormat(*fmt, format); !problem.empty()) {
        return fail(sourceName, problem);
    }
    auto frameBytes = static_cast<size_t>(format.blockAlign);
    if (data->size() % frameBytes != 0) {
        return fail(sourceName, "'data' chunk of " + std::to_string(data->size()) +
                                    " bytes is not a whole number of " + std::to_string(frameBytes) +
                                    "-byte frames");
    }

    AudioClipData clip;
    clip.sampleRate = format.sampleRate;
    clip.channels = format.channels;
    // Samples are counted across channels: 8 bytes of 16-bit stereo are 4 samples, in 2 frames,
    // kept interleaved as in the file.
    size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    size_t count = data->size() / sampleBytes;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        clip.samples[i] = decodeSample(*data, i * sampleBytes, format);
    }
    WavResult result;
    result.clip = std::move(clip);
    return result;
}

WavResult readWav(const std::string& path) {
    std::error_code ec;
    // With ec this call reports trouble instead of throwing. A path that does not exist goes on to
    // the open below and fails there; a directory or a device is turned away here.
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return fail(path, "not a regular file");
    }
    // Opened at the end, so tellg gives the size and the limit is applied before any buffer is
    // allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return fail(path, "cannot open");
    }
    std::streamoff size = in.tellg();
    if (size < 0) {
        return fail(path, "cannot tell the file's size");
    }
    if (static_cast<std::uint64_t>(size) > kMaxWavFileBytes) {
        return fail(path, "file of " + std::to_string(size) + " bytes is larger than the " +
                              std::to_string(kMaxWavFileBytes) + "-byte limit for a sound");
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // Getting fewer bytes than measured counts as a failure. An empty file passes, and parseWav
    // then reports it as too short.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return fail(path, "read failed");
    }
    return parseWav(bytes, path);
}

// Holds the conditions encodeWav16 needs for its casts and header sums. Channels are checked first
// because the frame test divides by them.
std::string validateClip(const AudioClipData& data) {
    if (data.channels != 1 && data.channels != 2) {
        return "clip has " + std::to_string(data.channels) + " channels (1 or 2 can be written)";
    }
    if (data.sampleRate <= 0 || data.sampleRate > kMaxWavSampleRate) {
        return "clip has an implausible sample rate of " + std::to_string(data.sampleRate) + " Hz";
    }
    if (data.samples.size() % static_cast<size_t>(data.channels) != 0) {
        return "clip has " + std::to_string(data.samples.size()) + " samples, not whole frames of " +
               std::to_string(data.channels);
    }
    // The RIFF size field holds 36 plus 2 bytes a sample and must fit in 32 bits, which allows
    // 2147483629 samples.
    if (data.samples.size() > (std::numeric_limits<std::uint32_t>::max() - 36u) / 2u) {
        return "clip is too long for a WAV file";
    }
    return {};
}

std::vector<std::uint8_t> encodeWav16(const AudioClipData& data) {
    if (!validateClip(data).empty()) {
        return {};
    }
    auto dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    auto rate = static_cast<std::uint32_t>(data.sampleRate);
    auto channels = static_cast<std::uint16_t>(data.channels);
    // 44 is 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header. The helpers below
    // write at the running offset without growing the vector, so the puts must add up to exactly
    // this size.
    std::vector<std::uint8_t> out(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    auto put = [&](const char* tag) {
        std::memcpy(out.data() + at, tag, 4);
        at += 4;
    };
    auto put16 = [&](std::uint32_t v) {
        out[at++] = static_cast<std::uint8_t>(v);
        out[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFFu);
        put16(v >> 16);
    };
    put("RIFF");
    // The RIFF size leaves out its own field and the tag before it: 44 - 8 = 36. 16-bit data is
    // even in length, so no pad byte follows.
    put32(36 + dataBytes);
    put("WAVE");
    put("fmt ");
    put32(16);
    put16(kFormatPcm);
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(channels * 2u);
    put16(16);
    put("data");
    put32(dataBytes);
    for (float v : data.samples) {
        // Scaling by 32768 makes decode then encode lossless for 16-bit input.
        float clamped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        // Full scale 1.0 scales to 32768, one more than 16 bits hold, so it is cut to 32767; -1.0
        // fits as -32768.
        long s = std::clamp(std::lround(clamped * 32768.0f), -32768L, 32767L);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

std::string writeWav16(const std::string& path, const AudioClipData& data) {
    // Checked before the file is opened, since opening truncates it: a bad clip leaves an existing
    // file as it was.
    if (std::string problem = validateClip(data); !problem.empty()) {
        return path + ": " + problem;
    }
    std::vector<std::uint8_t> bytes = encodeWav16(data);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return path + ": cannot open for writing";
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a write that fails only then is still seen by the
    // check below.
    out.close();
    if (!out) {
        return path + ": write failed";
    }
    return {};
}

} // namespace engine
