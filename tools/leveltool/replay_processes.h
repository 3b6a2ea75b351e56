// Plays many levels' solutions in the game side by side, one child process each: the game keeps
// process-wide state (the running engine, single instances), so levels run in parallel only as processes.
// A level whose replay crashes is reported as such, and the others go on.
#pragma once

#include "levels/swipe/level_check.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace leveltool {

struct ReplayJob {
    int index = 0;
    content::SwipeLevel level;
    std::vector<content::SwipeMove> moves;
};

// One job: what went wrong, or nothing when the game won.
using ReplayFunction = std::function<std::optional<std::string>(size_t job)>;

// Jobs 0 to count - 1, `processes` at a time; one outcome per job, in order.
std::vector<std::optional<std::string>> runInProcesses(size_t count, const ReplayFunction& job, int processes);

// One outcome per job, in order: what went wrong, or nothing when the game won.
std::vector<std::optional<std::string>> replayInProcesses(const std::vector<ReplayJob>& jobs,
                                                          const content::GameReplay& replay, int processes);

} // namespace leveltool
