// Fuzzes the PNG reader and the writer behind it: any bytes give an image or a message, never a crash;
// an accepted image is RGBA of its stated size and writes to a file that reads back to the same pixels.
#include "platform/media/png.h"

#include "check.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::DecodedPng d = engine::decodePng(bytes);
    if (!d.ok()) {
        check(!d.error.empty());
        return 0;
    }
    const engine::Pixels& image = d.image;
    check(image.width >= 1 && image.height >= 1 && image.channels == 4 &&
          image.data.size() == size_t(image.width) * size_t(image.height) * 4);
    // Both layouts the screenshots use.
    engine::Pixels rgb{image.width, image.height, 3, {}};
    rgb.data.reserve(size_t(image.width) * size_t(image.height) * 3);
    for (size_t i = 0; i < image.data.size(); i += 4) rgb.data.insert(rgb.data.end(), &image.data[i], &image.data[i + 3]);
    for (const engine::Pixels* p : {&image, static_cast<const engine::Pixels*>(&rgb)}) {
        engine::DecodedPng again = engine::decodePng(engine::encodePng(*p));
        check(again.ok() && again.image.width == image.width && again.image.height == image.height);
        for (size_t i = 0; i < image.data.size(); ++i)
            check(again.image.data[i] == (p->channels == 4 || i % 4 != 3 ? image.data[i] : 255));
    }
    return 0;
}
