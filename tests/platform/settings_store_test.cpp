/*
 * Runs the settings store against real files in temporary directories: round trips, damaged and
 * unreadable files, the text format, the default directory, and disk steps made to fail. The
 * damage and failure tests begin with two flushes that leave stateA in the main file and stateB in
 * the backup, so the entries loaded afterwards show which file they came from. A test then changes
 * the bytes on disk, or passes the store a PosixFileOps subclass that fails at a chosen step. It
 * judges the result by the entries, the dirty flag, the captured log and the files left behind.
 */
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;
using support::readFileBytes;
using support::TempDir;
using support::writeFileBytes;
using Entries = std::vector<SettingsStore::Entry>;

namespace {

// The results of entries() and of decoding are compared element by element, and the file format
// demands ascending keys, so expected lists must be in key order too. Strings compare by byte
// value, which puts "COINS" before "Coins" before "coins".
Entries sorted(Entries entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}

// Makes the store hold exactly these entries. Without deleteAll(), a key of the previous state
// would linger: going from stateB to stateA would keep "VibratePreference" and the comparisons
// with stateA would fail.
void apply(SettingsStore& store, const Entries& entries) {
    store.deleteAll();
    for (const auto& entry : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value))
            store.setInt(entry.key, *number);
        else
            store.setString(entry.key, std::get<std::string>(entry.value));
    }
}

// The two states share "coins" with different values, and each has a key the other lacks, so
// neither a mix of the two nor the wrong file can pass for the expected state.
const Entries stateA = sorted({{"coins", 120}, {"name", std::string("Ann")}, {"level", -3}});
const Entries stateB = sorted({{"coins", 7}, {"VibratePreference", 0}});

// Leaves the main file holding stateA and the backup stateB.
void saveAThenB(const TempDir& dir) {
    // The order matters: the first flush puts stateB in the main file, and the second keeps that
    // content as the backup while stateA takes its place. The helper returns void because the
    // fatal ASSERT macros need that.
    SettingsStore store(dir.path());
    apply(store, stateB);
    ASSERT_TRUE(store.flush());
    apply(store, stateA);
    ASSERT_TRUE(store.flush());
}

// GoogleTest builds a new fixture for each test, so each gets its own directory and log. The
// capture exists before the test body opens a store, so messages logged while loading are caught
// as well.
class SettingsStoreTest : public testing::Test {
protected:
    TempDir dir;
    log::Capture logs;
    std::filesystem::path mainFile() const { return dir / SettingsStore::mainFileName; }
    std::filesystem::path backupFile() const { return dir / SettingsStore::backupFileName; }
};

} // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReopen) {
    // The counter is an int because a char could not reach 256 to end the loop. The string
    // includes the NUL, newline, quote and backslash bytes, which a quoted text format has to
    // escape.
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte += static_cast<char>(c);
    // Covers both ends of the 32-bit range, keys that differ only in case, an empty key, an empty
    // value, and a NUL inside a key. That key needs its explicit length of 7, since a plain C
    // string would stop after "nul".
    const Entries saved = sorted({
        {"coins", INT32_MAX},
        {"Coins", INT32_MIN},
        {"COINS", -1},
        {"", std::string("empty key")},
        {"empty", std::string()},
        {everyByte, everyByte},
        {std::string("nul\0key", 7), std::string("line\nbreak \"quote\" back\\slash\r\t")},
        {"kind", 5},
    });
    {
        SettingsStore store(dir.path());
        EXPECT_FALSE(store.dirty());
        apply(store, saved);
        store.setString("kind", "now a string"); // replaces the int
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    Entries expected = saved;
    // Only the value changes, so the list stays sorted.
    for (auto& entry : expected)
        if (entry.key == "kind") entry.value = std::string("now a string");

    SettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.entries(), expected);
    EXPECT_FALSE(reopened.dirty());
    EXPECT_EQ(reopened.getInt("Coins"), INT32_MIN);
    EXPECT_EQ(reopened.getString(everyByte), everyByte);
    EXPECT_EQ(reopened.getString("kind"), "now a string");
    // The count is 8, not 9: giving "kind" a string replaced its int instead of adding a second
    // entry.
    EXPECT_TRUE(readFileBytes(mainFile()).starts_with("hangarix-settings 1\nentries 8\n"));
    EXPECT_TRUE(logs.contains("loaded 8 keys from"));
}

TEST_F(SettingsStoreTest, DefaultsKindsAndDirtyFlag) {
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.entries().empty());
    // A missing file is the normal first start, not damage, and has its own message.
    EXPECT_TRUE(logs.contains("nothing saved yet"));
    EXPECT_EQ(store.getInt("heliPowerup", 4), 4);
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getString("name", "anon"), "anon");
    EXPECT_FALSE(store.hasKey("coins"));

    store.setInt("coins", 3);
    store.setString("name", "Bo");
    EXPECT_TRUE(store.hasKey("coins"));
    EXPECT_FALSE(store.hasKey("Name"));
    // Asking for the wrong kind gives the caller's default; 3 is not converted to "3".
    EXPECT_EQ(store.getString("coins", "x"), "x"); // the other kind reads as absent
    EXPECT_EQ(store.getInt("name", 9), 9);
    ASSERT_TRUE(store.flush());
    store.setInt("coins", 3); // unchanged values need no save
    store.setString("name", "Bo");
    EXPECT_FALSE(store.dirty());
    store.setInt("coins", 4);
    EXPECT_TRUE(store.dirty());

    // A store built without a directory has nowhere to save, yet flush() reports success and the
    // values stay readable.
    SettingsStore memoryOnly;
    memoryOnly.setInt("a", 1);
    EXPECT_TRUE(memoryOnly.flush());
    EXPECT_EQ(memoryOnly.getInt("a"), 1);
}

TEST_F(SettingsStoreTest, DeleteAllThenFlushLeavesAnEmptyStore) {
    saveAThenB(dir);
    {
        SettingsStore store(dir.path());
        store.deleteAll();
        EXPECT_TRUE(store.dirty());
        EXPECT_FALSE(store.hasKey("coins"));
        EXPECT_EQ(store.getInt("coins", 11), 11);
        ASSERT_TRUE(store.flush());
    }
    // An empty store is a valid file with no entries. Loading must accept it and not fall back to
    // the backup, which would bring the wiped progress back.
    SettingsStore reopened(dir.path());
    EXPECT_TRUE(reopened.entries().empty());
    EXPECT_FALSE(reopened.dirty());
    EXPECT_EQ(decodeSettingsFile(readFileBytes(backupFile())).entries,
              stateA); // the wiped progress is the backup
}

TEST_F(SettingsStoreTest, EveryByteChangeAndTruncationIsDetectedAndTheBackupUsed) {
    saveAThenB(dir);
    const std::string good = readFileBytes(mainFile());
    const std::string backup = readFileBytes(backupFile());
    ASSERT_EQ(decodeSettingsFile(good).entries, stateA);

    // A file of n bytes with k newlines gives 5n - k damaged versions: three flipped bytes, one
    // newline and one truncation per position, less the positions that already hold a newline.
    std::vector<std::string> damaged;
    for (std::size_t i = 0; i < good.size(); ++i) {
        // XOR with a nonzero mask is certain to change the byte. 0x01 turns one digit into a
        // neighbour, 0x20 swaps the case of an ASCII letter, and 0x80 takes the byte out of ASCII.
        for (char change : {'\x01', '\x20', '\x80'}) {
            damaged.push_back(good);
            damaged.back()[i] = static_cast<char>(damaged.back()[i] ^ change);
        }
        // Putting a newline over a newline would leave the file intact, and the loop below would
        // then expect damage where there is none.
        if (good[i] != '\n') {
            damaged.push_back(good);
            damaged.back()[i] = '\n';
        }
        // Cuts the file to its first i bytes, from an empty file up to one lacking only its last
        // byte.
        damaged.push_back(good.substr(0, i));
    }
    for (const std::string& bytes : damaged) {
        // Starting from an empty directory removes the file set aside in the previous pass;
        // otherwise the next damaged file would be named corrupt-2 and the checks below would look
        // at the wrong one.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        writeFileBytes(mainFile(), bytes);
        writeFileBytes(backupFile(), backup);
        logs.clear();

        SettingsStore store(dir.path());
        const std::filesystem::path aside = dir / "settings.dat.corrupt-1";
        ASSERT_EQ(store.entries(), stateB) << "damaged file:\n" << bytes;
        EXPECT_TRUE(store.dirty()); // the next save puts a main file back
        // One warning has to carry the damage, the new name and the use of the backup; a second
        // line would fail here.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0].level, log::Level::Warning);
        EXPECT_TRUE(logs.contains(mainFile().string() + "' is damaged: ")) << logs.lines()[0].text;
        EXPECT_TRUE(logs.contains("aside to '" + aside.string()));
        EXPECT_TRUE(logs.contains("from the backup"));
        EXPECT_EQ(readFileBytes(aside), bytes);
        // The damaged file is moved, not copied, so no main file exists until the next flush.
        EXPECT_FALSE(std::filesystem::exists(mainFile()));
    }
}

TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* what;
        bool mainDamaged, backupDamaged;
        Entries expected;
    };
    const Case cases[] = {
        {"main damaged, backup good", true, false, stateB},
        {"main good, backup damaged", false, true, stateA},
        {"both damaged", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own directory, as the files set aside by one would shift the
        // numbering in the next.
        TempDir caseDir;
        saveAThenB(caseDir);
        const auto main = caseDir / SettingsStore::mainFileName;
        const auto backup = caseDir / SettingsStore::backupFileName;
        // An earlier damaged file keeps its name; the new one takes the next.
        writeFileBytes(caseDir / "settings.dat.corrupt-1", "earlier");
        writeFileBytes(caseDir / "settings.bak.corrupt-1", "earlier");
        if (c.mainDamaged) writeFileBytes(main, "junk main");
        if (c.backupDamaged) writeFileBytes(backup, "junk backup");
        logs.clear();
        {
            SettingsStore store(caseDir.path());
            EXPECT_EQ(store.entries(), c.expected);
            // The bools add up to 0, 1 or 2. The second case expects 1 although its main file is
            // good, so the backup has to be checked on opening as well.
            EXPECT_EQ(logs.count("is damaged: "), size_t(c.mainDamaged + c.backupDamaged));
            EXPECT_EQ(logs.count("starting from defaults"), size_t(c.mainDamaged && c.backupDamaged));
            // "after" is in none of the expected states, so the reopened store must hold exactly
            // one entry more, which is 1 when both files were damaged.
            store.setInt("after", 1);
            ASSERT_TRUE(store.flush());
        }
        EXPECT_EQ(readFileBytes(caseDir / "settings.dat.corrupt-1"), "earlier");
        EXPECT_EQ(readFileBytes(caseDir / "settings.bak.corrupt-1"), "earlier");
        // An undamaged file must leave nothing under the next name; the empty string stands for
        // that.
        EXPECT_EQ(readFileBytes(caseDir / "settings.dat.corrupt-2"), c.mainDamaged ? "junk main" : "");
        EXPECT_EQ(readFileBytes(caseDir / "settings.bak.corrupt-2"), c.backupDamaged ? "junk backup" : "");
        SettingsStore reopened(caseDir.path());
        EXPECT_EQ(reopened.getInt("after"), 1);
        EXPECT_EQ(reopened.entries().size(), c.expected.size() + 1);
    }
}

TEST_F(SettingsStoreTest, UnreadableMainFileIsMovedAside) {
    saveAThenB(dir);
    std::filesystem::remove(mainFile());
    // A directory can be renamed like a file, so moving it aside works here too and frees the name
    // for the flush below.
    std::filesystem::create_directory(mainFile()); // exists, but reading it fails
    SettingsStore store(dir.path());
    EXPECT_EQ(store.entries(), stateB);
    EXPECT_TRUE(logs.contains("is damaged: cannot be read: "));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.dat.corrupt-1"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(dir.path()).entries(), stateB);
}

TEST(SettingsFile, FormatIsValidatedBeyondTheChecksum) {
    // This is the published check value of the common CRC-32, which ties the checksum to the
    // standard algorithm and not just to itself.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    // Appends a correct checksum line, so that decoding gets past the checksum and reaches the
    // fault in the body. The body must end in a newline. The buffer holds eight hex digits and the
    // terminator, and %08x keeps leading zeros.
    auto sealed = [](std::string body) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", crc32(body));
        return body + "crc32 " + hex + "\n";
    };
    const std::string head = "hangarix-settings 1\n";
    // An empty error marks a file that must decode.
    struct Case {
        std::string file;
        const char* error;
    };
    const Case cases[] = {
        {sealed(head + "entries 1\nint \"a\" 1\n"), ""},
        {sealed("hangarix-settings 2\nentries 0\n"), "unsupported format version '2'"},
        {sealed("other-settings 1\nentries 0\n"), "not a settings file"},
        {sealed(head + "entries 2\nint \"a\" 1\n"), "line 4: the file announces 2 entries but has 1"},
        {sealed(head + "entries 1\nint \"a\" 1\nint \"b\" 2\n"),
         "line 4: more lines than the announced entries"},
        {sealed(head + "entries 2\nint \"b\" 1\nint \"a\" 2\n"), "line 4: key out of order or repeated"},
        {sealed(head + "entries 2\nint \"a\" 1\nstr \"a\" \"x\"\n"), "line 4: key out of order or repeated"},
        {sealed(head + "entries 1\nint \"a\" 2147483648\n"), "line 3: bad 32-bit integer"},
        {sealed(head + "entries 1\nint \"a\" 1 \n"), "line 3: bad 32-bit integer"},
        {sealed(head + "entries 1\nstr \"a\" \"\\q\"\n"), "line 3: bad quoted string value"},
        {sealed(head + "entries 1\nstr \"a\\xZZ\" \"\"\n"), "line 3: bad quoted key"},
        {sealed(head + "entries 1\nstr \"a\" \"b\"c\n"), "line 3: unexpected text after the value"},
        {sealed(head + "entries 1\nflt \"a\" 1.5\n"), "line 3: expected an entry"},
        {sealed(head + "entries x\n"), "line 2: expected 'entries <count>'"},
        {sealed(head), "line 2: missing entry count"},
        {head + "entries 0\ncrc32 00000000\n", "checksum mismatch"},
    };
    for (const Case& c : cases) {
        DecodedSettings decoded = decodeSettingsFile(c.file);
        if (*c.error == '\0') {
            EXPECT_TRUE(decoded.ok()) << decoded.error;
        } else {
            EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.file << "gave: " << decoded.error;
            // A failed decode returns no entries, even where a valid entry came before the bad
            // line.
            EXPECT_TRUE(decoded.entries.empty());
        }
    }
}

TEST(SettingsStoreDirectory, FollowsXdg) {
    // Copies the value, since the pointer from getenv may not survive a later setenv. The optional
    // keeps an unset variable apart from one set to the empty string, so each can be restored as
    // it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    // A null value removes the variable, which the cases need alongside the empty string.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts; relative, empty and unset all lead to .local/share
    // under HOME. With neither variable set, the result is a path relative to the working
    // directory.
    const Case cases[] = {
        {"/data", "/home/p", "/data/hangarix"},
        {"relative", "/home/p", "/home/p/.local/share/hangarix"},
        {"", "/home/p", "/home/p/.local/share/hangarix"},
        {nullptr, "/home/p", "/home/p/.local/share/hangarix"},
        {nullptr, nullptr, "hangarix"},
    };
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // This check does not end the test on failure, so the loop completes and the environment
        // is put back below.
        EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(c.expected));
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

namespace {

// The enumerators index calls_ in FailingFileOps, so a new step needs a larger array there.
enum class Step { Open, Write, Fsync, Close, Rename, FsyncDir };

// Real file operations, except that the nth call of one chosen step fails the way a full, read-only or broken
// disk makes it fail.
class FailingFileOps : public PosixFileOps {
public:
    // Counts from this call on, not from construction: nth 1 means the next call of the step. The
    // failure happens once, after which the step works again.
    void failAt(Step step, int nth) {
        step_ = step;
        remaining_ = nth;
        always_ = false;
    }
    // Every call of the step fails until heal().
    void failAlways(Step step) {
        step_ = step;
        always_ = true;
    }
    // The call counts are kept, so they can still be compared across a heal().
    void heal() { always_ = false, remaining_ = 0; }
    int calls(Step step) const { return calls_[int(step)]; }

    std::error_code openForWrite(const std::filesystem::path& file, int& handle) override {
        if (hit(Step::Open)) return std::make_error_code(std::errc::read_only_file_system);
        return PosixFileOps::openForWrite(file, handle);
    }
    std::error_code write(int handle, std::string_view bytes) override {
        // A failing write still puts the first half of the bytes on disk, so the store has a
        // partial file to deal with, not an untouched one.
        if (!hit(Step::Write)) return PosixFileOps::write(handle, bytes);
        PosixFileOps::write(handle, bytes.substr(0, bytes.size() / 2)); // the disk fills up halfway
        return std::make_error_code(std::errc::no_space_on_device);
    }
    std::error_code fsync(int handle) override {
        if (hit(Step::Fsync)) return std::make_error_code(std::errc::io_error);
        return PosixFileOps::fsync(handle);
    }
    std::error_code close(int handle) override {
        // The real close comes first, so the descriptor is released even when an error is
        // reported.
        std::error_code error = PosixFileOps::close(handle);
        return hit(Step::Close) ? std::make_error_code(std::errc::io_error) : error;
    }
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (hit(Step::Rename)) return std::make_error_code(std::errc::permission_denied);
        return PosixFileOps::rename(from, to);
    }
    std::error_code fsyncDirectory(const std::filesystem::path& directory) override {
        if (hit(Step::FsyncDir)) return std::make_error_code(std::errc::io_error);
        return PosixFileOps::fsyncDirectory(directory);
    }

private:
    // Counts the call for any step, then decides whether it fails. After failAt(step, 2) the first
    // matching call lowers remaining_ to 1 and passes, the second lowers it to 0 and fails, and
    // later ones find 0 and pass.
    bool hit(Step step) {
        ++calls_[int(step)];
        if (step != step_) return false;
        return always_ || (remaining_ > 0 && --remaining_ == 0);
    }
    // With these defaults no call fails until a test arms a step.
    Step step_ = Step::Open;
    int remaining_ = 0;
    bool always_ = false;
    int calls_[6] = {};
};

} // namespace

TEST_F(SettingsStoreTest, AFailingWriteAtEachStepIsReportedAndTheNextFlushSucceeds) {
    const Entries stateC = sorted({{"coins", 999}, {"name", std::string("Cy")}});
    // A save writes the backup first (the first call of each step), then the main file (the second call).
    struct Case {
        Step step;
        int nth;
        const char* logged;
    };
    const Case cases[] = {
        {Step::Open, 1, "opening '"},
        {Step::Open, 2, "opening '"},
        {Step::Write, 1, "writing '"},
        {Step::Write, 2, "writing '"},
        {Step::Fsync, 1, "fsyncing '"},
        {Step::Fsync, 2, "fsyncing '"},
        {Step::Close, 1, "closing '"},
        {Step::Close, 2, "closing '"},
        {Step::Rename, 1, "renaming '"},
        {Step::Rename, 2, "renaming '"},
        {Step::FsyncDir, 1, "fsyncing the directory"},
        {Step::FsyncDir, 2, "fsyncing the directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logged) + " call " + std::to_string(c.nth));
        TempDir caseDir;
        saveAThenB(caseDir);
        const auto main = caseDir / SettingsStore::mainFileName;
        const std::string mainBefore = readFileBytes(main);

        auto ops = std::make_unique<FailingFileOps>();
        // The store takes ownership of the operations, so this reference is the test's only way to
        // arm failures, and it is valid only while the store lives.
        FailingFileOps& failing = *ops;
        SettingsStore store(caseDir.path(), std::move(ops));
        apply(store, stateC);
        // Armed after the store has loaded, so that nth counts calls made by the flush alone.
        failing.failAt(c.step, c.nth);
        logs.clear();
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.dirty());
        // A failed save leaves the values in memory, so the next flush can write them.
        EXPECT_EQ(store.entries(), stateC);
        EXPECT_TRUE(logs.contains("could not save")) << (logs.lines().empty() ? "" : logs.lines()[0].text);
        EXPECT_TRUE(logs.contains(c.logged));
        if (c.step == Step::FsyncDir && c.nth == 2) {
            // The rename already happened: the new file is in place, only its durability is unknown.
            EXPECT_EQ(decodeSettingsFile(readFileBytes(main)).entries, stateC);
        } else {
            // Whether the failure hits the backup or the main file before its rename, the old main
            // file must keep its exact bytes.
            EXPECT_EQ(readFileBytes(main), mainBefore);
        }
        EXPECT_FALSE(std::filesystem::exists(caseDir / "settings.dat.tmp"));

        // The injected failure is used up, so the same store can retry with no change to its
        // values.
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
        logs.clear();
        SettingsStore reopened(caseDir.path());
        EXPECT_EQ(reopened.entries(), stateC);
        EXPECT_FALSE(logs.contains("damaged"));
        // The backup must be the last good state before stateC. When the directory sync failed
        // after the rename, the main file already held stateC, and the retry must not copy that
        // over stateA.
        EXPECT_EQ(decodeSettingsFile(readFileBytes(caseDir / SettingsStore::backupFileName)).entries, stateA);
    }
}

// The directory's fsync is the one step after the main file is renamed into place: a flush that fails
// there reports failure, says the new file may be in place, and every later flush saves again until the
// disk recovers, with no change to the values in between.
TEST_F(SettingsStoreTest, AFailedDirectorySyncIsRetriedByEveryFlushUntilOneSucceeds) {
    saveAThenB(dir);
    auto ops = std::make_unique<FailingFileOps>();
    FailingFileOps& failing = *ops;
    SettingsStore store(dir.path(), std::move(ops));
    const Entries stateC = sorted({{"coins", 999}});
    apply(store, stateC);
    failing.failAt(Step::FsyncDir, 2); // the main file's sync, after its rename
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(logs.contains("not known to be durable"));
    EXPECT_EQ(decodeSettingsFile(readFileBytes(mainFile())).entries, stateC); // in place, not durable

    failing.failAlways(Step::FsyncDir);
    // Starts at 2 because the flush above was the first failure, and failedFlushes() is compared
    // with the attempt number.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        const int syncsBefore = failing.calls(Step::FsyncDir);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(store.failedFlushes(), attempt);
        EXPECT_GT(failing.calls(Step::FsyncDir), syncsBefore); // it tried again
    }

    failing.heal();
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    // A successful flush does not reset the count.
    EXPECT_EQ(store.failedFlushes(), 3);
    SettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.entries(), stateC);
    // Repeated flushes of the same values must not push stateA out of the backup.
    EXPECT_EQ(decodeSettingsFile(readFileBytes(backupFile())).entries, stateA);
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    saveAThenB(dir);
    writeFileBytes(mainFile(), "junk main");
    auto ops = std::make_unique<FailingFileOps>();
    FailingFileOps& failing = *ops;
    // Armed before the store is built, because opening it is what tries to move the damaged file
    // aside.
    failing.failAt(Step::Rename, 1);
    SettingsStore store(dir.path(), std::move(ops));
    EXPECT_EQ(store.entries(), stateB);
    EXPECT_TRUE(logs.contains("cannot be moved aside"));

    // The first failure was used up on opening. flush() tries the move again before it saves, and
    // this makes that attempt fail too.
    failing.failAt(Step::Rename, 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logs.contains("not saving: the damaged file"));
    EXPECT_EQ(readFileBytes(mainFile()), "junk main");

    // With no failure left, the flush first moves the damaged file aside and then saves. The
    // earlier attempts left nothing behind, so the name corrupt-1 is still free.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFileBytes(dir / "settings.dat.corrupt-1"), "junk main");
    EXPECT_EQ(SettingsStore(dir.path()).entries(), stateB);
}
