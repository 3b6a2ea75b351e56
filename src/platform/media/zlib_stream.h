// zlib streams (RFC 1950) for PNG files, through stb's decoder and encoder, so that no build needs the
// zlib library (the WebAssembly one has none).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string zlibCompress(std::string_view bytes);
// False unless `packed` is a whole zlib stream of exactly `size` bytes.
bool zlibUncompress(std::string_view packed, std::size_t size, std::string& out);

} // namespace engine
