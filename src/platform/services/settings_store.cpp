// Stored settings: a hash map in memory, loaded from and saved to the files described in the header.
#include "platform/services/settings_store.h"

#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far beyond any real store; anything larger is not ours and is not pulled into memory.
constexpr std::size_t maxFileBytes = std::size_t{16} << 20;

// Damaged covers a file that exists but cannot be read as well as one that fails to decode;
// Missing means only that no such file was found.
enum class FileState { Missing, Good, Damaged };

struct LoadedFile {
    FileState state = FileState::Missing;
    std::vector<SettingEntry> entries;
    std::string bytes;
    std::string problem;
};

// Reads and decodes one file without touching the disk otherwise. The raw bytes are returned
// beside the entries, since load() keeps those of a good main file for the next backup.
LoadedFile readSettingsFile(FileOps& ops, const fs::path& file) {
    LoadedFile loaded;
    std::error_code error = ops.readFile(file, maxFileBytes, loaded.bytes);
    if (error == std::errc::no_such_file_or_directory) return loaded;
    // From here every early return reports damage; only a complete decode raises the state to
    // Good.
    loaded.state = FileState::Damaged;
    if (error) {
        loaded.problem = "cannot be read: " + error.message();
        return loaded;
    }
    DecodedSettings decoded = decodeSettingsFile(loaded.bytes);
    if (!decoded.ok()) {
        loaded.problem = std::move(decoded.error);
        return loaded;
    }
    loaded.state = FileState::Good;
    loaded.entries = std::move(decoded.entries);
    return loaded;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string keyCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " key" : " keys");
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Null is checked first because a path cannot be built from a null pointer. A relative value gives
// an empty path, which the caller treats like an unset variable.
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path{};
}

} // namespace

fs::path defaultDataDirectory() {
    if (fs::path data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data / "hangarix";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty()) return home / ".local/share/hangarix";
    return "hangarix";
}

SettingsStore::SettingsStore() = default;

// An empty directory skips loading, and flush() later tests the same condition, so such a store
// behaves as a memory-only one.
SettingsStore::SettingsStore(fs::path directory, std::unique_ptr<FileOps> ops)
    : directory_(std::move(directory)), ops_(ops ? std::move(ops) : std::make_unique<PosixFileOps>()) {
    if (!directory_.empty()) load();
}

// One counter serves all stores in the process, and the atomic increment gives each caller a
// different number. The first value handed out is 1.
std::uint64_t SettingsStore::nextRevision() {
    // Stores live on more than one thread in the tests and tools.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null when the key holds a string, so a value of the wrong kind ends in the
    // fallback rather than an exception.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    assign(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    assign(key, std::string(value));
}

// Shared by both setters. The variant comparison includes the kind, so replacing integer 1 with
// string "1" is a change, while setting 1 over 1 returns early and leaves dirty_ and the revision
// alone, which spares a disk write and needless rereads.
void SettingsStore::assign(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
    revision_ = nextRevision();
}

void SettingsStore::deleteAll() {
    // Clearing an empty store changes nothing, so it must not cause a save.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    revision_ = nextRevision();
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_)
        result.push_back({key, value});
    // The hash map has no useful order, and encodeSettingsFile() requires its input sorted by key.
    std::sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return result;
}

void SettingsStore::load() {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) {
        log::warning("settings: cannot create the directory " + quoted(directory_) + " (" + error.message() +
                     "); starting from defaults, and saving fails until it can be created");
        return;
    }
    // Both copies are read before either is moved, because what happens to one, and what is
    // logged, depends on the state of the other.
    LoadedFile main = readSettingsFile(*ops_, mainPath());
    LoadedFile backup = readSettingsFile(*ops_, backupPath());
    auto take = [this](LoadedFile& loaded) {
        for (SettingEntry& entry : loaded.entries)
            values_.emplace(std::move(entry.key), std::move(entry.value));
        revision_ = nextRevision();
    };
    // A damaged file goes aside whichever copy is used, so that no later save replaces it.
    auto moveAside = [this](const fs::path& file, const LoadedFile& loaded) {
        // The rename happens here as a side effect; the returned text is the start of a log line
        // that callers may extend.
        std::string line = "settings file " + quoted(file) + " is damaged: " + loaded.problem + "; ";
        std::error_code renameError;
        fs::path aside = setAside(file, renameError);
        if (!renameError) return line + "moved it aside to " + quoted(aside);
        // Remembered so that moveDamagedAside() tries again before the next save writes anything.
        damagedInPlace_.push_back(file);
        return line + "it cannot be moved aside (" + renameError.message() + "), so nothing is saved over it";
    };

    if (main.state == FileState::Good) {
        take(main);
        // These exact bytes become the backup at the next save, so the main file need not be read
        // again.
        backupToWrite_ = std::move(main.bytes);
        log::info("settings: loaded " + keyCount(values_.size()) + " from " + quoted(mainPath()));
        if (backup.state == FileState::Damaged) log::warning(moveAside(backupPath(), backup));
        return;
    }
    if (main.state == FileState::Missing && backup.state == FileState::Missing) {
        log::info("settings: nothing saved yet in " + quoted(directory_) + "; starting from defaults");
        return;
    }
    std::string mainLine = main.state == FileState::Damaged
                               ? moveAside(mainPath(), main)
                               : "settings file " + quoted(mainPath()) + " is missing";
    if (backup.state == FileState::Good) {
        // backupToWrite_ stays unset here: the backup already holds these values, and the next
        // save must leave it alone while it is the only good copy.
        take(backup);
        dirty_ = true; // so that the next save puts the main file back
        log::warning(mainLine + "; loaded " + keyCount(values_.size()) + " from the backup " +
                     quoted(backupPath()));
        return;
    }
    if (main.state == FileState::Damaged)
        log::warning(mainLine + (backup.state == FileState::Missing
                                     ? "; there is no backup, starting from defaults"
                                     : ""));
    if (backup.state == FileState::Damaged)
        log::warning(moveAside(backupPath(), backup) + "; starting from defaults");
}

// Renames the file to the first free numbered name: with settings.dat.corrupt-1 present,
// settings.dat goes to settings.dat.corrupt-2. On failure it returns an empty path and sets the
// error.
fs::path SettingsStore::setAside(const fs::path& file, std::error_code& error) {
    // A counter, not a clock: names stay unique even when two files go aside within one second.
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code statusError;
        // symlink_status does not follow links, so even a dangling link counts as taken. This
        // matters because a rename would replace whatever has that name.
        if (fs::symlink_status(candidate, statusError).type() != fs::file_type::not_found)
            continue; // taken or unknown
        error = ops_->rename(file, candidate);
        return error ? fs::path{} : candidate;
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

// Retries the moves that failed earlier. An entry is dropped only after its own rename succeeds,
// so a failure keeps it and those not yet tried for the next flush.
bool SettingsStore::moveDamagedAside() {
    while (!damagedInPlace_.empty()) {
        const fs::path& file = damagedInPlace_.back();
        std::error_code error;
        fs::path aside = setAside(file, error);
        if (error) {
            log::error("settings: not saving: the damaged file " + quoted(file) +
                       " still cannot be moved aside (" + error.message() + ")");
            return false;
        }
        log::warning("settings: moved the damaged file " + quoted(file) + " aside to " + quoted(aside));
        // Comes after the log line because `file` refers to the element being removed.
        damagedInPlace_.pop_back();
    }
    return true;
}

bool SettingsStore::flush() {
    if (!dirty_) return true;
    if (directory_.empty()) {
        dirty_ = false;
        return true;
    }
    if (save()) return true;
    ++failedFlushes_;
    return false;
}

// The order protects the data: damaged files leave first, then the backup is replaced, and only
// then the main file. Any failure returns before dirty_ is cleared.
bool SettingsStore::save() {
    std::error_code error;
    // Repeated at each save since load() may have failed to create it; an existing directory is
    // not an error.
    fs::create_directories(directory_, error);
    if (error) {
        log::error("settings: could not save: cannot create the directory " + quoted(directory_) + " (" +
                   error.message() + "); the values stay in memory");
        return false;
    }
    if (!moveDamagedAside()) return false;
    std::string bytes = encodeSettingsFile(entries());
    // Stopping here leaves the main file untouched, so the previous save still stands.
    if (backupToWrite_ && !replaceFile(backupPath(), *backupToWrite_)) return false;
    if (!replaceFile(mainPath(), bytes)) return false;
    // Updated only after full success. With A in the main file, saving B writes A to the backup;
    // if B then fails, the retry writes A there again, and only a successful B becomes the next
    // backup.
    backupToWrite_ = std::move(bytes);
    dirty_ = false;
    return true;
}

// `step` always names the operation last attempted, and `error` stops the later ones, so the log
// reports the first failure.
bool SettingsStore::replaceFile(const fs::path& target, std::string_view bytes) {
    const fs::path temporary = withSuffix(target, ".tmp");
    std::string step = "opening " + quoted(temporary);
    int handle = -1;
    std::error_code error = ops_->openForWrite(temporary, handle);
    if (!error) {
        step = "writing " + quoted(temporary);
        error = ops_->write(handle, bytes);
        if (!error) {
            // The data must reach the disk before the rename, or a crash could leave the target's
            // name on incomplete contents.
            step = "fsyncing " + quoted(temporary);
            error = ops_->fsync(handle);
        }
        // Closing happens even after a failed write or fsync so the handle is not leaked; its
        // error counts only if nothing failed before it.
        std::error_code closeError = ops_->close(handle);
        if (!error && closeError) {
            step = "closing " + quoted(temporary);
            error = closeError;
        }
    }
    if (!error) {
        step = "renaming " + quoted(temporary) + " over " + quoted(target);
        error = ops_->rename(temporary, target);
    }
    bool renamed = false;
    if (!error) {
        renamed = true;
        step = "fsyncing the directory " + quoted(directory_);
        error = ops_->fsyncDirectory(directory_);
    }
    if (!error) return true;
    // Once renamed, the temporary no longer exists under its own name, so there is nothing to
    // remove.
    if (renamed) {
        log::error("settings: could not save " + quoted(target) + ": " + step + " failed (" + error.message() +
                   "); the new file is in place but not known to be durable, so the values stay in memory and "
                   "the next flush saves them again");
        return false;
    }
    std::error_code ignored;
    // A failed removal is ignored so that it cannot hide the error that stopped the save.
    fs::remove(temporary, ignored);
    log::error("settings: could not save " + quoted(target) + ": " + step + " failed (" + error.message() +
               "); the values stay in memory and the next flush tries again");
    return false;
}

} // namespace engine
