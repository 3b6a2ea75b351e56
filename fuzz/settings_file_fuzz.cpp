// Fuzzes the stored settings file decoder: any bytes give entries or one message, never a crash; what
// it accepts is sorted with no key twice, encodes to a file that decodes to the same entries, and
// encoding is stable from then on.
#include "platform/services/settings_file.h"

#include "check.h"

#include <cstdint>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::DecodedSettings d = engine::decodeSettingsFile(bytes);
    if (!d.ok()) return 0;
    for (size_t i = 1; i < d.entries.size(); ++i) check(d.entries[i - 1].key < d.entries[i].key);
    std::string written = engine::encodeSettingsFile(d.entries);
    engine::DecodedSettings again = engine::decodeSettingsFile(written);
    check(again.ok() && again.entries == d.entries);
    check(engine::encodeSettingsFile(again.entries) == written);
    return 0;
}
