// A process killed at any moment of a save leaves a store that loads whole: the last completed save or the
// one that was in progress, never an older one, never a damaged one.
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

// State number `seq` of the store; its size changes with seq so that successive files differ in length too.
void writeState(SettingsStore& store, int seq) {
    store.setInt("seq", seq);
    store.setInt("coins", seq * 7);
    store.setString("padding", std::string(static_cast<std::size_t>(seq % 300), 'x'));
    for (int i = 0; i < 16; ++i)
        store.setInt("key" + std::to_string(i), seq * 16 + i);
}

std::vector<SettingsStore::Entry> stateFor(int seq) {
    SettingsStore memory;
    if (seq > 0) writeState(memory, seq);
    return memory.entries();
}

// The child: saves state after state and reports each completed save's number through the pipe.
[[noreturn]] void saveForever(const std::filesystem::path& directory, int reportFd) {
    SettingsStore store(directory);
    int seq = store.getInt("seq");
    for (;;) {
        writeState(store, ++seq);
        if (!store.flush()) _exit(2);
        if (::write(reportFd, &seq, sizeof seq) != sizeof seq) _exit(3);
    }
}

} // namespace

TEST(SettingsStoreCrash, KilledAtAnyMomentLeavesTheLastOrTheNextSave) {
    support::TempDir dir;
    log::Capture logs; // the children inherit it, which keeps their log lines off the test output
    int onDisk = 0;    // the state the parent last loaded
    int caughtInFlight = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(dir.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Even rounds kill early (while loading or during the first save), odd rounds a while after a first
        // save.
        int lastReported = 0;
        int delayMicros = round % 2 == 0 ? (round * 53) % 3000 : (round * 97) % 2000;
        if (round % 2 == 1) {
            ASSERT_EQ(::read(pipeFds[0], &lastReported, sizeof lastReported), sizeof lastReported);
        }
        usleep(static_cast<useconds_t>(delayMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended with status " << status;
        for (int seq; ::read(pipeFds[0], &seq, sizeof seq) == sizeof seq;)
            lastReported = seq;
        ::close(pipeFds[0]);

        const int oldest = std::max(onDisk, lastReported);
        SettingsStore store(dir.path());
        const int seq = store.getInt("seq");
        ASSERT_TRUE(seq == oldest || seq == oldest + 1)
            << "round " << round << ": loaded " << seq << ", expected " << oldest << " or the save after it";
        ASSERT_EQ(store.entries(), stateFor(seq)) << "round " << round;
        caughtInFlight += seq == oldest + 1 && seq != lastReported;
        onDisk = seq;
    }
    EXPECT_GE(onDisk, 100); // each of the 100 odd rounds completed at least one save
    EXPECT_FALSE(logs.contains("damaged"));
    EXPECT_FALSE(logs.contains("missing"));
    RecordProperty("saves", onDisk);
    RecordProperty("killedAfterRenameBeforeReport", caughtInFlight);
}
