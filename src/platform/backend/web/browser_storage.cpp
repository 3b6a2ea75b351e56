/*
 * Connects the game's file saving to the page's Module.hxStorage object through small JavaScript
 * functions. Both queries answer no when that object is absent, and a directory sync runs the
 * POSIX step before asking the page to save.
 */
#include "platform/backend/web/browser_storage.h"

#include <emscripten.h>

namespace engine::web {

namespace {
EM_JS(int, hx_storage_loaded, (), { return Module.hxStorage && Module.hxStorage.loaded ? 1 : 0; });
EM_JS(int, hx_storage_settled, (), { return Module.hxStorage && Module.hxStorage.settled() ? 1 : 0; });
EM_JS(int, hx_storage_sync, (), {
    if (!Module.hxStorage || !Module.hxStorage.loaded) return 0;
    Module.hxStorage.save();
    return 1;
});
} // namespace

std::filesystem::path storageDirectory() { return "/store"; }
bool storageLoaded() { return hx_storage_loaded() != 0; }
bool storageSettled() { return hx_storage_settled() != 0; }

std::error_code IdbfsFileOps::fsyncDirectory(const std::filesystem::path& directory) {
    // A failed POSIX sync returns here, so the page is not asked to copy.
    if (std::error_code e = PosixFileOps::fsyncDirectory(directory)) return e;
    // Without loaded storage the save stays in this page's memory (said once at start).
    hx_storage_sync();
    return {};
}

} // namespace engine::web
