#include "platform/media/png.h"

// stb's reader and writer, PNG only, working on memory (files are read and written here).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr int kMaxSide = 16384;
// A quarter of a gigabyte decoded: no screenshot or sprite comes near it, and a lying header cannot
// make us allocate more.
constexpr long long kMaxPixels = 64ll * 1024 * 1024;

std::string reason() {
    const char* r = stbi_failure_reason();
    return r && *r ? r : "damaged";
}

DecodedPng failure(std::string message) {
    DecodedPng d;
    d.error = std::move(message);
    return d;
}

void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

uint32_t get32(std::string_view s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

// Walks the chunks up to IEND before stb sees the file: stb grows its buffer for a chunk to the length
// the chunk claims before it finds the bytes missing, so one lying length would make us allocate up to
// 2 GiB. Empty IDAT chunks (allowed, holding nothing) are left out of what stb gets, as it copies zero
// bytes from them into a buffer it has not allocated yet (memcpy to null). Empty on success.
std::string checkChunks(std::string_view& s, std::string& copy) {
    size_t at = kSignature.size();
    bool copying = false;
    for (;;) {
        if (s.size() - at < 12) return "the file ends inside a chunk";
        const uint32_t length = get32(s, at);
        const std::string_view type = s.substr(at + 4, 4);
        if (length > s.size() - at - 12) return "chunk " + std::string(type) + " runs past the end of the file";
        const bool emptyData = length == 0 && type == "IDAT";
        if (emptyData && !copying) {
            copy.assign(s.substr(0, at));
            copying = true;
        } else if (!emptyData && copying) {
            copy.append(s.substr(at, 12 + length));
        }
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (copying) s = copy;
    return {};
}

} // namespace

std::string encodePng(const Pixels& image) {
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.data.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels))
        return {};
    std::string out;
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, image.channels, image.data.data(),
                                image.width * image.channels))
        return {};
    return out;
}

std::string writePng(const std::filesystem::path& file, const Pixels& image) {
    std::string bytes = encodePng(image);
    if (bytes.empty()) return "cannot encode a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                              " image of " + std::to_string(image.channels) + " channels as PNG";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + file.string();
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) return "cannot write " + file.string();
    return {};
}

DecodedPng decodePng(std::string_view s) {
    if (s.substr(0, 8) != kSignature) return failure("not a PNG file (no PNG signature)");
    if (s.size() > size_t(INT32_MAX)) return failure("the file is larger than 2 GiB");
    std::string copy;
    if (std::string problem = checkChunks(s, copy); !problem.empty()) return failure(problem);
    const auto* bytes = reinterpret_cast<const stbi_uc*>(s.data());
    const int length = int(s.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
        return failure(std::string("the header cannot be read (") + reason() + ")");
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        (long long)width * height > kMaxPixels)
        return failure("the size " + std::to_string(width) + " x " + std::to_string(height) +
                       " is out of range (1 to 16384 a side, 64 Mi pixels)");
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes, length, &width, &height, &channels, 4),
                                                      stbi_image_free);
    if (!pixels) return failure(std::string("the image cannot be decoded (") + reason() + ")");
    DecodedPng d;
    d.image.width = width;
    d.image.height = height;
    d.image.channels = 4;
    d.image.data.assign(pixels.get(), pixels.get() + size_t(width) * size_t(height) * 4);
    return d;
}

DecodedPng readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(file.string() + ": cannot read the file");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DecodedPng d = decodePng(bytes);
    if (!d.ok()) d.error = file.string() + ": " + d.error;
    return d;
}

} // namespace engine
