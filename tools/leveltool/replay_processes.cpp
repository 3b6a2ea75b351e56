// Child processes for the replays, each answering through a pipe.
#include "replay_processes.h"

#include "levels/text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace leveltool {

namespace {

// One write below the pipe's buffer never blocks, so a child never waits on a parent that waits on it.
constexpr size_t kMaxAnswer = 4000;

// A started child that has not been waited for yet. fd is the parent's read end of its pipe, which
// must be closed before the entry is dropped, and job is the slot in the results that its answer
// fills.
struct Running {
    pid_t pid = -1;
    int fd = -1;
    size_t job = 0;
};

// A write may take only part of the text, so done marks how far it got and the next round
// continues from there. An interrupted write is tried again; other failures end the loop without a
// report.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Reads until the end of the stream, which comes only when no process holds the write end open any
// more. That is why the parent closes its own copy right after the fork.
std::string readAll(int fd) {
    std::string out;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, size_t(n));
    }
    return out;
}

// "W" for a win, "P" and the problem otherwise.
[[noreturn]] void runChild(int fd, size_t index, const ReplayFunction& job) {
    const std::optional<std::string> problem = job(index);
    writeAll(fd, problem ? content::cat("P", problem->substr(0, kMaxAnswer)) : std::string("W"));
    ::close(fd);
    // A normal exit, so a sanitizer's leak check runs in the child too.
    std::exit(0);
}

// How the process ended counts before what it wrote: a child that sent "W" and then exits with a
// nonzero status is still a failure. With a normal end, "Pstuck" gives "stuck", while an empty
// answer or a bare "P" counts as no answer.
std::optional<std::string> answerOf(const std::string& answer, int status) {
    if (WIFSIGNALED(status))
        return content::cat("the replay process died of signal ", WTERMSIG(status), " (", strsignal(WTERMSIG(status)),
                            ")");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return content::cat("the replay process ended with status ", WEXITSTATUS(status));
    if (answer == "W") return std::nullopt;
    if (answer.size() > 1 && answer[0] == 'P') return answer.substr(1);
    return std::string("the replay process gave no answer");
}

} // namespace

std::vector<std::optional<std::string>> replayInProcesses(const std::vector<ReplayJob>& jobs,
                                                          const content::GameReplay& replay, int processes) {
    return runInProcesses(
        jobs.size(), [&](size_t j) { return replay(jobs[j].index, jobs[j].level, jobs[j].moves); }, processes);
}

std::vector<std::optional<std::string>> runInProcesses(size_t count, const ReplayFunction& job, int processes) {
    std::vector<std::optional<std::string>> out(count);
    std::vector<Running> running;
    size_t next = 0;
    std::fflush(nullptr); // nothing buffered is written twice by a child
    while (next < count || !running.empty()) {
        // Fills the free places before waiting; zero or a negative number of processes still runs
        // one at a time.
        while (next < count && int(running.size()) < std::max(1, processes)) {
            int fds[2];
            if (::pipe(fds) != 0) {
                out[next++] = content::cat("cannot make a pipe for the replay: ", std::strerror(errno));
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // The fork copied the read ends of the other running children too; this child has
                // no use for them.
                for (const Running& r : running) ::close(r.fd);
                runChild(fds[1], next, job);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                out[next++] = content::cat("cannot start the replay process: ", std::strerror(errno));
                continue;
            }
            running.push_back({pid, fds[0], next++});
        }
        // Nothing runs here only if the last jobs all failed to start, so there is no child to
        // wait for.
        if (running.empty()) break;
        int status = 0;
        pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            // No child left to wait for: whatever still runs has been lost.
            for (const Running& r : running) {
                ::close(r.fd);
                out[r.job] = std::string("the replay process was lost");
            }
            running.clear();
            continue;
        }
        // Children end in any order, so the pid leads back to the job: if job 2 ends before job 0,
        // its outcome still goes to out[2].
        auto it = std::find_if(running.begin(), running.end(), [done](const Running& r) { return r.pid == done; });
        if (it == running.end()) continue;
        out[it->job] = answerOf(readAll(it->fd), status);
        ::close(it->fd);
        running.erase(it);
    }
    return out;
}

} // namespace leveltool
