/*
 * Builds RIFF/WAVE files byte by byte in memory, hands them to the parser and checks either the
 * decoded samples or the text of the error. Small put helpers append little-endian fields, chunks
 * are assembled from them, and a form is closed by patching its size in. The failure tests start
 * from one valid file and damage a copy of it, so each error can be traced to a single change.
 * Tests that need real files write them into a temporary directory which the fixture creates
 * before each test and removes after it.
 */
#include "platform/media/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped by the casts.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
    // Low half before high half keeps the whole number little-endian: 22050 (0x5622) becomes 22 56
    // 00 00.
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The id must hold at least four characters, since exactly four are copied; hence the trailing
// space in "fmt " and "data" without one.
void putChunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body gets a zero byte that the size field does not
    // count: a 5-byte body declares 5 but takes up 6.
    if (body.size() % 2) b.push_back(0);
}

Bytes fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes f;
    // Bytes per frame, from which the byte rate follows: 2 channels of 16 bits give 4, and at
    // 22050 Hz 88200 bytes a second. The result is the plain 16-byte format body; the extensible
    // case appends to it.
    std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * align);
    put16(f, align);
    put16(f, bits);
    return f;
}

// A WAVE form of the given chunks, its RIFF size set to match.
Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& [id, body] : chunks) putChunk(b, id, body);
    // The RIFF size leaves out the id and the size field themselves, so it can only be filled in
    // once all chunks are appended. A file of 52 bytes declares 44.
    std::uint32_t size = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &size, 4);
    return b;
}

Bytes pcm16Mono(std::vector<std::int16_t> values) {
    Bytes data;
    // The cast keeps the two's complement bits, so -100 is stored as 9C FF.
    for (std::int16_t v : values) put16(data, static_cast<std::uint16_t>(v));
    return riff({{"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", data}});
}

// Both setters overwrite in place and never grow the buffer, so the offset plus the width must lie
// inside it. They copy the host's byte order, which has to be little-endian to match the put
// helpers.
void set32(Bytes& b, size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void set16(Bytes& b, size_t at, std::uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

class WavFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the name of the running test, so tests of this fixture with
        // different names do not share files.
        dir_ = fs::temp_directory_path() /
               ("hx_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left behind; otherwise a stale file could
        // satisfy or upset a check for existence.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

} // namespace

TEST_F(WavFiles, RoundTripMonoAndStereo) {
    AudioClipData mono{22050, 1, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 1.5f, -3.0f}};
    ASSERT_EQ(writeWav16(path("mono.wav"), mono), "");
    WavResult back = readWav(path("mono.wav"));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.clip->sampleRate, 22050);
    EXPECT_EQ(back.clip->channels, 1);
    ASSERT_EQ(back.clip->samples.size(), mono.samples.size());
    for (size_t i = 0; i < mono.samples.size(); ++i) {
        // 1.5 and -3 must come back clamped. The tolerance is one 16-bit step because 1.0 has no
        // exact code: the largest sample, 32767, decodes to 32767/32768.
        EXPECT_NEAR(back.clip->samples[i], std::clamp(mono.samples[i], -1.0f, 1.0f), 1.0f / 32768) << i;
    }
    // The header takes 44 bytes: 12 for the RIFF form, 8 + 16 for the format chunk and 8 for the
    // data chunk's header. Eight samples add 16, making 60.
    EXPECT_EQ(fs::file_size(path("mono.wav")), 44u + 2 * mono.samples.size());

    AudioClipData stereo{44100, 2, std::vector<float>(44100 * 2)};
    // Samples are interleaved, so even indices belong to the first channel; flipping their sign
    // makes the two channels differ.
    for (size_t i = 0; i < stereo.samples.size(); ++i) stereo.samples[i] = std::sin(0.01f * i) * (i % 2 ? 1 : -1);
    ASSERT_EQ(writeWav16(path("stereo.wav"), stereo), "");
    back = readWav(path("stereo.wav"));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.clip->channels, 2);
    EXPECT_EQ(back.clip->frameCount(), 44100u);
    EXPECT_FLOAT_EQ(back.clip->lengthSeconds(), 1.0f);
    // A decoded 16-bit clip encodes to the very same bytes.
    std::ifstream in(path("stereo.wav"), std::ios::binary);
    Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(encodeWav16(*back.clip), onDisk);
}

TEST(Wav, DecodesEachSupportedLayout) {
    // Unsigned 8-bit samples are centred on 128 and divided by 128: 0 gives -1, 128 gives 0, 255
    // gives 127/128 and 64 gives -0.5.
    Bytes u8 = {0, 128, 255, 64};
    Bytes f32;
    for (float v : {0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN(), -0.25f}) {
        std::uint32_t bits;
        // Copying the bits into an integer lets put32 write the float unchanged, including the
        // NaN.
        std::memcpy(&bits, &v, 4);
        put32(f32, bits);
    }
    // Extensible header carrying 16-bit PCM: sub-format GUID starts with tag 1.
    Bytes ext = fmtBody(0xFFFE, 2, 48000, 16);
    // Counts the bytes that follow this field: 16 + 2 + 22 = 40, the length the resize below fills
    // up to with zeros.
    put16(ext, 22);
    put16(ext, 16);
    put32(ext, 3);
    put16(ext, 1);
    ext.resize(40, 0);
    Bytes pcm16;
    // These decode by division by 32768, so 16384 gives 0.5. The same 8 bytes serve as two stereo
    // frames and as four mono ones.
    for (std::int16_t v : {-32768, 16384, 0, 32767}) put16(pcm16, static_cast<std::uint16_t>(v));

    struct Case {
        const char* name;
        Bytes file;
        int rate, channels;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"8-bit mono", riff({{"fmt ", fmtBody(1, 1, 8000, 8)}, {"data", u8}}), 8000, 1, {-1, 0, 127 / 128.f, -0.5f}},
        {"float stereo, clamped and NaN zeroed", riff({{"fmt ", fmtBody(3, 2, 44100, 32)}, {"data", f32}}), 44100, 2,
         {0.5f, 1, 0, -0.25f}},
        {"extensible 16-bit stereo", riff({{"fmt ", ext}, {"data", pcm16}}), 48000, 2, {-1, 0.5f, 0, 32767 / 32768.f}},
        // Unknown chunks (odd-sized, padded) are skipped, and the data chunk may come before the format.
        {"LIST chunk and data first",
         riff({{"LIST", Bytes{'I', 'N', 'F', 'O', 'x'}}, {"data", pcm16}, {"fmt ", fmtBody(1, 1, 22050, 16)}}), 22050,
         1, {-1, 0.5f, 0, 32767 / 32768.f}},
    };
    for (const Case& c : cases) {
        WavResult r = parseWav(c.file, c.name);
        // Stops the test before the clip is dereferenced, as a failed parse has none to read.
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.clip->sampleRate, c.rate) << c.name;
        EXPECT_EQ(r.clip->channels, c.channels) << c.name;
        ASSERT_EQ(r.clip->samples.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(r.clip->samples[i], c.expected[i]) << c.name;
    }
    // Trailing bytes after the RIFF form are ignored.
    Bytes withTail = pcm16Mono({1, 2});
    // The RIFF size is left as it was, so these four bytes lie outside the form. Counted into it,
    // they would be a broken chunk header, as one of the malformed cases shows.
    withTail.insert(withTail.end(), {'j', 'u', 'n', 'k'});
    EXPECT_TRUE(parseWav(withTail, "tail").ok());
}

TEST(Wav, MalformedHeadersNameTheProblem) {
    const Bytes good = pcm16Mono({100, -100, 200, -200});
    // Offsets in `good`: RIFF size 4, form 8, fmt chunk 12 (body 20), data chunk 36 (body 44).
    struct Case {
        const char* name;
        Bytes file;
        const char* expected;
    };
    // Every change is applied to a fresh copy, so no case inherits the damage of another.
    auto mutate = [&good](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    Bytes notWave = good;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // The numbers in the messages follow from the 52-byte file: a RIFF size of 4000 is reported as
    // 4008 because the 8 leading bytes are added. The lying data size is close to 2^32 on purpose:
    // 44 + 0xFFFFFFF0 in 32-bit arithmetic wraps to 28, which would look like an end inside the
    // file.
    const Case cases[] = {
        {"empty", {}, "too short for a RIFF header (0 bytes)"},
        {"big-endian RIFX", mutate([](Bytes& b) { b[3] = 'X'; }), "not a RIFF file (starts with 'RIFX')"},
        {"binary garbage", Bytes(64, 0xFF), "not a RIFF file (starts with '\\xff\\xff\\xff\\xff')"},
        {"not a WAVE form", notWave, "RIFF form is 'AVI ', not 'WAVE'"},
        {"RIFF size past the end", mutate([](Bytes& b) { set32(b, 4, 4000); }),
         "truncated: RIFF header declares 4008 bytes but the file holds 52"},
        {"RIFF size too small", mutate([](Bytes& b) { set32(b, 4, 2); }), "RIFF size 2 is too small"},
        {"data size lies", mutate([](Bytes& b) { set32(b, 40, 0xFFFFFFF0u); }),
         "truncated chunk 'data' at byte 36: declares 4294967280 bytes but only 8 remain"},
        {"cut inside a chunk header", mutate([](Bytes& b) {
             b.insert(b.end(), {'L', 'I', 'S', 'T'});
             // Raises the RIFF size to cover the four new bytes. The form then ends at 56, leaving
             // 4 bytes at offset 52 where a chunk header needs 8.
             set32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
         }),
         "truncated chunk header at byte 52"},
        {"no format chunk", riff({{"data", Bytes(4, 0)}}), "no 'fmt ' chunk"},
        {"no data chunk", riff({{"fmt ", fmtBody(1, 1, 22050, 16)}}), "no 'data' chunk"},
        {"short format chunk", riff({{"fmt ", Bytes(14, 0)}, {"data", {}}}), "'fmt ' chunk is 14 bytes, needs at least 16"},
        {"ADPCM", mutate([](Bytes& b) { set16(b, 20, 2); }), "unsupported format tag 0x0002"},
        {"24-bit PCM", riff({{"fmt ", fmtBody(1, 1, 22050, 24)}, {"data", Bytes(6, 0)}}), "unsupported PCM bit depth 24"},
        {"64-bit float", riff({{"fmt ", fmtBody(3, 1, 22050, 64)}, {"data", Bytes(8, 0)}}),
         "unsupported float bit depth 64"},
        {"six channels", riff({{"fmt ", fmtBody(1, 6, 22050, 16)}, {"data", Bytes(12, 0)}}),
         "unsupported channel count 6"},
        {"zero sample rate", mutate([](Bytes& b) { set32(b, 24, 0); }), "implausible sample rate 0 Hz"},
        {"absurd sample rate", mutate([](Bytes& b) { set32(b, 24, 4000000000u); }),
         "implausible sample rate 4000000000 Hz"},
        {"block align wrong", mutate([](Bytes& b) { set16(b, 32, 4); }),
         "block align 4 does not match 1 channel(s) of 16 bits"},
        {"half a frame", riff({{"fmt ", fmtBody(1, 2, 22050, 16)}, {"data", Bytes(6, 0)}}),
         "'data' chunk of 6 bytes is not a whole number of 4-byte frames"},
        {"short extensible", riff({{"fmt ", fmtBody(0xFFFE, 1, 22050, 16)}, {"data", {}}}),
         "extensible 'fmt ' chunk is 16 bytes, needs 40"},
    };
    // Proves the base file decodes, so a failure below comes from the change and not from the
    // base.
    ASSERT_TRUE(parseWav(good, "good").ok());
    for (const Case& c : cases) {
        WavResult r = parseWav(c.file, "sounds/bad.wav");
        EXPECT_FALSE(r.ok()) << c.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(r.error.rfind("sounds/bad.wav: ", 0), 0u) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(Wav, EveryTruncationAndCorruptionIsHandled) {
    // 74 bytes in all: 12 for the form, 14 for the padded LIST chunk, 24 for the format and 24 for
    // the data.
    Bytes good = riff({{"LIST", Bytes{'I', 'N', 'F', 'O', 'x'}},
                       {"fmt ", fmtBody(1, 2, 22050, 16)},
                       {"data", Bytes(16, 7)}});
    // The full length is left out because it would decode. Every shorter cut contradicts the RIFF
    // size, even one that removes only sample bytes.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        WavResult r = parseWav(cut, "cut");
        EXPECT_FALSE(r.ok()) << "cut to " << n;
        EXPECT_FALSE(r.error.empty()) << "cut to " << n;
    }
    // Any header byte set to an extreme value either still decodes or fails with a message.
    for (size_t at = 0; at < good.size() - 16; ++at) {
        for (std::uint8_t v : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            Bytes b = good;
            b[at] = v;
            WavResult r = parseWav(b, "flip");
            // Holds when exactly one of the two is true: a clip without a message, or a message
            // without a clip.
            EXPECT_TRUE(r.ok() != !r.error.empty()) << at;
            if (r.ok()) {
                // The data chunk has 16 bytes and a sample takes at least one, so more samples
                // would mean reading outside it.
                EXPECT_LE(r.clip->samples.size(), 16u);
            }
        }
    }
}

TEST_F(WavFiles, FileErrors) {
    WavResult missing = readWav(path("missing.wav"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, path("missing.wav") + ": cannot open");
    EXPECT_EQ(readWav(dir_.string()).error, dir_.string() + ": not a regular file");

    // A huge (sparse) file is refused by its size before anything is read.
    {
        // The unnamed stream closes at the end of this statement, before the file is resized.
        std::ofstream(path("huge.wav")) << "RIFF";
    }
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(path("huge.wav"), kMaxWavFileBytes + 1);
    WavResult huge = readWav(path("huge.wav"));
    EXPECT_FALSE(huge.ok());
    EXPECT_NE(huge.error.find("larger than the 67108864-byte limit"), std::string::npos) << huge.error;

    // Six samples are two whole frames of three, so only the channel count can be the reason for
    // refusal.
    AudioClipData threeChannels{22050, 3, std::vector<float>(6)};
    EXPECT_EQ(writeWav16(path("x.wav"), threeChannels), path("x.wav") + ": clip has 3 channels (1 or 2 can be written)");
    EXPECT_TRUE(encodeWav16(threeChannels).empty());
    // Five samples in two channels leave half a frame over.
    AudioClipData ragged{22050, 2, std::vector<float>(5)};
    EXPECT_NE(writeWav16(path("x.wav"), ragged).find("not whole frames"), std::string::npos);
    AudioClipData fine{22050, 1, {0.1f}};
    EXPECT_EQ(writeWav16(path("no/such/dir/x.wav"), fine), path("no/such/dir/x.wav") + ": cannot open for writing");
    // Both refused clips were aimed at this path, and neither may leave a file there.
    EXPECT_FALSE(fs::exists(path("x.wav")));
}
