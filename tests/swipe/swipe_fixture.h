// A bare engine with an empty in-memory store, and helpers to step it, for the swipe-mode tests.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace swipe_test {

struct SwipeFixture : ::testing::Test {
    engine::log::Capture logs;
    engine::Engine engine;
    std::shared_ptr<engine::SettingsStore> store = std::make_shared<engine::SettingsStore>();
    engine::World& world = engine.world();

    SwipeFixture() { engine.setSettings(store); }

    int stored(const char* key, int fallback = 0) const { return store->getInt(key, fallback); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s, float dt = 1.0f / 60.0f) { frames(int(s / dt + 0.5f), dt); }
};

} // namespace swipe_test
