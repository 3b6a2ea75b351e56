// PNG files of 8-bit RGB or RGBA pixels: written for screenshots, read back by tests and tools.
// Both sides are stb_image and stb_image_write (Debian's libstb-dev): the reader takes any PNG of up
// to 16384 pixels a side and 64 Mi pixels, the writer makes what the reader takes.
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

// Empty when the image is not one of 1 or more pixels a side with data of width x height x channels.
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
