// The player's stored settings: integer and string values by key, read and written in memory, and saved on
// request to one checksummed file in a way that neither a crash nor a failing disk can leave without a good
// copy.
#pragma once

#include "platform/services/file_ops.h"
#include "platform/services/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Where the player's data lives: $XDG_DATA_HOME/hangarix, else $HOME/.local/share/hangarix (relative values
// are ignored, as XDG asks), else "hangarix" below the working directory.
std::filesystem::path defaultDataDirectory();

// Files in the directory: settings.dat (the last save), settings.bak (the save before it), *.tmp while
// saving, and settings.dat.corrupt-N / settings.bak.corrupt-N for damaged files moved aside, which are never
// written again.
//
// A save writes the backup (the previous main file) and then the main file, each to a temporary file that is
// fsynced and renamed over its target, with the directory fsynced after each rename. So at every instant the
// main file is the last or the new save, and the backup the one before. Nothing here throws; problems are
// logged.
class SettingsStore {
public:
    using Entry = SettingEntry;

    static constexpr std::string_view mainFileName = "settings.dat";
    static constexpr std::string_view backupFileName = "settings.bak";

    // Keeps values in memory only; flush() then succeeds without writing (for tests and tools).
    SettingsStore();
    // Loads the settings of `directory`, creating the directory if missing. Never fails: a file that cannot
    // be read, parsed or verified is moved aside and logged, and play starts from the backup if it is good,
    // else from nothing. `ops` replaces the POSIX file operations (tests).
    explicit SettingsStore(std::filesystem::path directory, std::unique_ptr<FileOps> ops = nullptr);

    // The stored value, or `fallback` when the key is absent or holds the other kind. Cheap enough for every
    // frame: one hash lookup, no allocation (the string getter copies the value out).
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;

    // Keys and strings may hold any bytes; keys are case-sensitive. A set replaces a value of either kind.
    // Values are not checked: what they mean is up to their readers.
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteAll();

    // Moves on whenever a value may have changed, and is never the same for two stores: a reader that keeps
    // a value read from here reads it again only once this differs from when it read it.
    std::uint64_t revision() const { return revision_; }

    // True when memory holds changes that no successful flush has saved yet.
    bool dirty() const { return dirty_; }
    // Saves the values if dirty. On failure it logs which step failed and returns false; the values stay in
    // memory, still dirty, and the next flush saves them afresh (every flush retries until one succeeds).
    // A failure before the main file's rename leaves the main file as it was. A failure after it (the
    // directory's fsync) means the new save may already be the main file but is not known to be durable:
    // a crash may bring back the previous one, so the save counts as failed until a flush succeeds.
    bool flush();
    // How many flushes have failed since the store was made: the game tells the player, the runner fails
    // a script that did not expect it.
    int failedFlushes() const { return failedFlushes_; }

    // Every entry, sorted by key bytes, for dumps and tests.
    std::vector<Entry> entries() const;
    const std::filesystem::path& directory() const { return directory_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    static std::uint64_t nextRevision();

    void load();
    void assign(std::string_view key, SettingValue value);
    bool save();
    bool replaceFile(const std::filesystem::path& target, std::string_view bytes);
    std::filesystem::path setAside(const std::filesystem::path& file, std::error_code& error);
    bool moveDamagedAside();
    std::filesystem::path mainPath() const { return directory_ / mainFileName; }
    std::filesystem::path backupPath() const { return directory_ / backupFileName; }

    std::filesystem::path directory_;
    std::unique_ptr<FileOps> ops_;
    std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> values_;
    bool dirty_ = false;
    std::uint64_t revision_ = nextRevision();
    int failedFlushes_ = 0;
    // The bytes of the good main file on disk, which become the backup at the next save; none when the backup
    // already holds them or there is no main file.
    std::optional<std::string> backupToWrite_;
    // Damaged files that could not be moved aside: no save may replace them until they are.
    std::vector<std::filesystem::path> damagedInPlace_;
};

} // namespace engine
