// The stored settings in the browser: the same settings files as on the desktop, in a folder of the
// page's file system that is mirrored into IndexedDB (emscripten's IDBFS). The page loads the mirror
// before the game starts (js/browser_pre.js). A save is made durable when its folder is synced: that
// step starts a copy into IndexedDB, and the save counts as kept only when the browser reports the
// copy done (the page asks the player to stay while one is still going).
#pragma once

#include "platform/services/file_ops.h"

#include <filesystem>

namespace engine::web {

// The folder the page mounts and loads before the game starts.
std::filesystem::path storageDirectory();
// False when the page could not load the browser's storage: nothing is then written back, so a
// passing fault cannot replace the player's kept progress with an empty store.
bool storageLoaded();
// True when every save made so far is in the browser's storage.
bool storageSettled();

class IdbfsFileOps : public PosixFileOps {
public:
    std::error_code fsyncDirectory(const std::filesystem::path& directory) override;
};

} // namespace engine::web
