// The play so far, kept as a runner script (see the README) so that a player's problem can be saved
// and replayed headless. The window front end keeps one; without one a game has nothing to report.
#pragma once

#include "platform/core/engine.h"

#include <string>

namespace engine {

class PlayRecording : public System {
public:
    // The whole script: the header (seed, screen, stored settings, launch) and every input and frame.
    virtual std::string script() const = 0;
};

} // namespace engine
