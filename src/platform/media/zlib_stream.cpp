/*
 * Packs and unpacks zlib streams in memory through the stb image headers, whose implementations
 * are compiled here as static so that their symbols stay private to this source file. stb takes
 * sizes as int, so both directions turn away anything above INT_MAX first.
 */
#include "platform/media/zlib_stream.h"

#include <climits>
#include <cstdlib>

// Only the zlib parts are used; the image loaders and writers are left out where stb allows it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

std::string zlibCompress(std::string_view bytes) {
    if (bytes.size() > size_t(INT_MAX)) return {};
    int length = 0;
    unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                                               int(bytes.size()), &length, 8);
    if (!packed) return {};
    std::string out(reinterpret_cast<const char*>(packed), size_t(length));
    std::free(packed);
    return out;
}

bool zlibUncompress(std::string_view packed, std::size_t size, std::string& out) {
    if (packed.size() > size_t(INT_MAX) || size > size_t(INT_MAX)) return false;
    out.assign(size, '\0');
    int got = stbi_zlib_decode_buffer(out.data(), int(size), packed.data(), int(packed.size()));
    // A stream that unpacks to fewer bytes than `size` fails on this count; a longer one fails
    // inside stb, which cannot grow the caller's buffer.
    return got >= 0 && size_t(got) == size;
}

} // namespace engine
