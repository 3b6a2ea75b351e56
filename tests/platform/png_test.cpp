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
    struct Case {
        std::string bytes;
        const char* message;
    };
    std::string flipped = good;
    flipped[40] = char(flipped[40] ^ 0x55);
    const Case cases[] = {
        {"GIF89a", "no PNG signature"},
        {good.substr(0, 30), "runs past the end"},
        {good.substr(0, 36), "ends inside a chunk"},
        {flipped, "bad checksum"},
    };
    for (const Case& c : cases) {
        DecodedPng d = decodePng(c.bytes);
        EXPECT_FALSE(d.ok());
        EXPECT_NE(d.error.find(c.message), std::string::npos) << d.error;
    }
}
