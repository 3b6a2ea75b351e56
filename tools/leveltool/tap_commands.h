// The level tool's verbs for tap-mode levels: `leveltool tap solve|generate|generate-all|check`.
#pragma once

#include "args.h"

#include <string>

namespace leveltool {

// Runs `leveltool tap VERB ...`; the exit status.
int runTapCommand(const std::string& verb, Args& args);

} // namespace leveltool
