// Plays many levels' solutions in the game side by side, one child process each: the game keeps
// process-wide state (the running engine, single instances), so levels run in parallel only as processes.
// A level whose replay crashes is reported as such, and the others go on.
#pragma once

#include "levels/swipe/level_check.h"

#include <optional>
#include <string>
#include <vector>

namespace leveltool {

struct ReplayJob {
    int index = 0;
    content::SwipeLevel level;
    std::vector<content::SwipeMove> moves;
};

// One outcome per job, in order: what went wrong, or nothing when the game won.
std::vector<std::optional<std::string>> replayInProcesses(const std::vector<ReplayJob>& jobs,
                                                          const content::GameReplay& replay, int processes);

} // namespace leveltool
