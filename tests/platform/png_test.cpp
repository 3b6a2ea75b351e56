// PNG files: what the writer makes reads back the same, and damaged files are refused with a reason.
#include "platform/media/png.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
Pixels gradient(int w, int h, int channels) {
    Pixels p{w, h, channels, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) p.data.push_back(uint8_t(x * 37 + y * 11 + c * 90));
    return p;
}
} // namespace

TEST(Png, WrittenImagesReadBackAsRgba) {
    for (int channels : {3, 4}) {
        Pixels in = gradient(17, 5, channels);
        DecodedPng out = decodePng(encodePng(in));
        ASSERT_TRUE(out.ok()) << out.error;
        ASSERT_EQ(out.image.width, 17);
        ASSERT_EQ(out.image.height, 5);
        for (size_t p = 0; p < 17 * 5; ++p)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(out.image.data[p * 4 + size_t(c)], c < channels ? in.data[p * size_t(channels) + size_t(c)] : 255);
    }
}

TEST(Png, DamagedFilesAreRefused) {
    std::string good = encodePng(gradient(4, 4, 3));
    ASSERT_EQ(good.substr(12, 4), "IHDR");
    std::string huge = good;
    huge[16] = char(0x00), huge[17] = char(0x00), huge[18] = char(0x4e), huge[19] = char(0x20); // 20000 wide
    std::string emptyData = good;
    emptyData.resize(33);
    emptyData += std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // An image data chunk that claims a gigabyte (found by the fuzzer: the library grew its buffer to
    // 2 GiB before it found the bytes missing).
    std::string lying = good;
    const size_t idat = good.find("IDAT") - 4;
    lying[idat] = char(0x40);
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"GIF89a", "no PNG signature"},
        {good.substr(0, 8), "ends inside a chunk"},
        {good.substr(0, 30), "runs past the end"},
        {good.substr(0, good.size() - 12), "ends inside a chunk"}, // no IEND
        {lying, "chunk IDAT runs past the end"},
        {huge, "out of range"},
        {good.substr(0, 36), "ends inside a chunk"},
        {emptyData, "cannot be decoded"},
    };
    for (const Case& c : cases) {
        DecodedPng d = decodePng(c.bytes);
        EXPECT_FALSE(d.ok());
        EXPECT_NE(d.error.find(c.message), std::string::npos) << d.error;
    }
}

// An empty IDAT chunk is allowed and holds nothing (found by the fuzzer: the library copied zero bytes
// to a null buffer).
TEST(Png, EmptyImageDataChunksAreSkipped) {
    std::string good = encodePng(gradient(3, 2, 4));
    const size_t idat = good.find("IDAT") - 4;
    const std::string empty("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
    for (const std::string& bytes : {good.substr(0, idat) + empty + good.substr(idat),
                                     good.substr(0, good.size() - 12) + empty + good.substr(good.size() - 12)}) {
        DecodedPng d = decodePng(bytes);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.image.data, decodePng(good).image.data);
    }
}

TEST(Png, ImagesThatCannotBeWrittenGiveNoBytes) {
    Pixels shortData = gradient(3, 3, 4);
    shortData.data.pop_back();
    for (const Pixels& p : {Pixels{0, 4, 4, {}}, Pixels{2, 2, 2, std::vector<uint8_t>(8)}, shortData})
        EXPECT_TRUE(encodePng(p).empty()) << p.width << " x " << p.height << " x " << p.channels;
}
