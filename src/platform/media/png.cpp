#include "platform/media/png.h"

#include "platform/media/zlib_stream.h"
#include "platform/services/settings_file.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

void put32(std::string& out, uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

uint32_t get32(std::string_view s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

void chunk(std::string& out, const char* type, std::string_view body) {
    put32(out, uint32_t(body.size()));
    std::string typed = std::string(type, 4) + std::string(body);
    out += typed;
    put32(out, crc32(typed));
}

int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

DecodedPng failure(std::string message) {
    DecodedPng d;
    d.error = std::move(message);
    return d;
}

} // namespace

std::string encodePng(const Pixels& image) {
    const size_t stride = size_t(image.width) * size_t(image.channels);
    // Each row gets the "up" filter: screenshots are mostly smooth from one row to the next.
    std::string raw;
    raw.reserve((stride + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.data.data() + size_t(y) * stride;
        raw.push_back(y == 0 ? 0 : 2);
        for (size_t i = 0; i < stride; ++i) raw.push_back(char(y == 0 ? row[i] : uint8_t(row[i] - row[i - stride])));
    }
    std::string packed = zlibCompress(raw);

    std::string out(kSignature);
    std::string header;
    put32(header, uint32_t(image.width));
    put32(header, uint32_t(image.height));
    header += char(8);                               // bits per channel
    header += char(image.channels == 4 ? 6 : 2);     // RGBA or RGB
    header += std::string(3, '\0');                  // deflate, adaptive filters, not interlaced
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

std::string writePng(const std::filesystem::path& file, const Pixels& image) {
    std::string bytes = encodePng(image);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + file.string();
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) return "cannot write " + file.string();
    return {};
}

DecodedPng decodePng(std::string_view s) {
    if (s.substr(0, 8) != kSignature) return failure("not a PNG file (no PNG signature)");
    size_t at = 8;
    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::string packed;
    bool ended = false;
    while (!ended) {
        if (at + 12 > s.size()) return failure("the file ends inside a chunk");
        uint32_t length = get32(s, at);
        std::string_view type = s.substr(at + 4, 4);
        if (length > s.size() - at - 12) return failure("chunk " + std::string(type) + " runs past the end of the file");
        std::string_view body = s.substr(at + 8, length);
        uint32_t crc = crc32(s.substr(at + 4, length + 4));
        if (crc != get32(s, at + 8 + length)) return failure("chunk " + std::string(type) + " has a bad checksum");
        at += 12 + length;
        if (type == "IHDR") {
            if (length != 13) return failure("the header chunk has the wrong size");
            width = get32(body, 0);
            height = get32(body, 4);
            colorType = uint8_t(body[9]);
            if (uint8_t(body[8]) != 8) return failure("only 8 bits a channel are read");
            if (colorType != 0 && colorType != 2 && colorType != 4 && colorType != 6)
                return failure("only grey, grey with alpha, RGB and RGBA images are read");
            if (body[12] != 0) return failure("interlaced images are not read");
            if (width == 0 || height == 0 || width > 16384 || height > 16384)
                return failure("the size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is out of range (1 to 16384)");
        } else if (type == "IDAT") {
            packed += body;
        } else if (type == "IEND") {
            ended = true;
        }
    }
    if (colorType < 0) return failure("the header chunk is missing");
    const size_t channels = colorType == 0 ? 1 : colorType == 4 ? 2 : colorType == 2 ? 3 : 4;
    const size_t stride = width * channels;
    std::string raw;
    if (!zlibUncompress(packed, (stride + 1) * height, raw))
        return failure("the image data does not unpack to the image's size");

    std::vector<uint8_t> plain(stride * height);
    for (size_t y = 0; y < height; ++y) {
        int filter = uint8_t(raw[y * (stride + 1)]);
        const uint8_t* in = reinterpret_cast<const uint8_t*>(raw.data()) + y * (stride + 1) + 1;
        uint8_t* row = plain.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= channels ? row[i - channels] : 0;
            int b = up ? up[i] : 0;
            int c = up && i >= channels ? up[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: return failure("row " + std::to_string(y) + " has an unknown filter " + std::to_string(filter));
            }
            row[i] = uint8_t(in[i] + predicted);
        }
    }
    DecodedPng d;
    d.image.width = int(width);
    d.image.height = int(height);
    d.image.channels = 4;
    d.image.data.resize(size_t(width) * height * 4);
    for (size_t p = 0; p < size_t(width) * height; ++p) {
        const uint8_t* px = plain.data() + p * channels;
        uint8_t* o = d.image.data.data() + p * 4;
        if (channels <= 2) {
            o[0] = o[1] = o[2] = px[0];
            o[3] = channels == 2 ? px[1] : 255;
        } else {
            o[0] = px[0];
            o[1] = px[1];
            o[2] = px[2];
            o[3] = channels == 4 ? px[3] : 255;
        }
    }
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
