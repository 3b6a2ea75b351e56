// Writes what a player does as a runner script (see the README) that replays to the same stored state:
// the seed, the screen, the stored settings at the start, every raw input report and every frame's
// duration. Numbers are written in their shortest exact form, so the replay sees the same floats.
#pragma once

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;
struct WallClock;

class ScriptRecorder {
public:
    explicit ScriptRecorder(std::ostream& out) : out_(&out) {}

    // Where a recording that starts mid-game picks up: the engine's clock, and the scene launched.
    struct Resume {
        Time clock;
        double fixedStepCarry = 0;
        int sceneIndex = 0;
        std::string note; // a comment line at the top
    };
    // The header: everything the replay needs before the game starts, then `launch`. The device's wall
    // clock, when given, is written as its local time, so the replay counts the same calendar days.
    void begin(uint64_t seed, Vec2 screen, const SettingsStore& store, const Resume* resume = nullptr,
               const WallClock* wallClock = nullptr);
    // Raw reports, in the order the backend fed them to the input, for the next frame.
    void touch(int fingerId, TouchPhase phase, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseButton(int button, bool down);
    void back();
    void screen(Vec2 size);
    // One frame of that real duration, after the reports it sees.
    void frame(float seconds);
    // Whether every line so far was written (a full disk shows here).
    bool good() const { return out_->good(); }

private:
    std::ostream* out_;
};

} // namespace engine
