// Fuzzes the tap level loader: any text gives a level or one message naming the file, never a crash;
// an accepted level is sound and writes back to text that loads equal.
#include "levels/tap/level.h"
#include "platform/core/log.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setSink([](engine::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    content::TapLevelLoad load = content::parseTapLevel(text, "level_000.json");
    check(load.ok() == load.error.empty());
    if (!load.ok()) {
        check(load.error.starts_with("level_000.json: "));
        return 0;
    }
    check(!content::checkTapLevel(*load.level));
    content::TapLevelLoad again = content::parseTapLevel(content::writeTapLevel(*load.level), "again.json");
    check(again.ok() && *again.level == *load.level);
    return 0;
}
