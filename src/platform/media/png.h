// PNG files of 8-bit RGB or RGBA pixels: written for screenshots, read back by tests and tools.
// The reader takes what the writer makes and what common tools save (grey, grey with alpha, RGB,
// RGBA, 8 bits a channel, not interlaced); anything else is refused with a message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Pixels {
    int width = 0;
    int height = 0;
    int channels = 4;             // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> data;    // rows from the top, channels interleaved
};

std::string encodePng(const Pixels& image);
// Empty on success, else what went wrong.
std::string writePng(const std::filesystem::path& file, const Pixels& image);

struct DecodedPng {
    Pixels image;      // always RGBA
    std::string error; // empty when the file was good
    bool ok() const { return error.empty(); }
};
DecodedPng decodePng(std::string_view bytes);
DecodedPng readPng(const std::filesystem::path& file);

} // namespace engine
