// An engine with an in-memory store, stepped at 60 frames a second, for tests of game behaviours.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace support {

struct GameTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<engine::SettingsStore> store = std::make_shared<engine::SettingsStore>();
    engine::log::Capture logs;

    GameTest() { engine.setSettings(store); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    void seconds(double s) { frames(int(std::lround(s * 60.0))); }
    engine::RecordingDevice& device() { return *engine.recordingDevice(); }
};

} // namespace support
