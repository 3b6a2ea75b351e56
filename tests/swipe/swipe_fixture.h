// A bare engine with an empty store in a fresh folder, and helpers to step it, for the swipe-mode tests.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace swipe_test {

inline std::filesystem::path freshStoreDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("hx-swipe-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

struct SwipeFixture : ::testing::Test {
    engine::log::Capture logs;
    std::filesystem::path storeDir = freshStoreDir();
    engine::Engine engine;
    std::shared_ptr<engine::SettingsStore> store = std::make_shared<engine::SettingsStore>(storeDir);
    engine::World& world = engine.world();

    SwipeFixture() { engine.setSettings(store); }
    ~SwipeFixture() override { std::filesystem::remove_all(storeDir); }

    int stored(const char* key, int fallback = 0) const { return store->getInt(key, fallback); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s, float dt = 1.0f / 60.0f) { frames(int(s / dt + 0.5f), dt); }
};

} // namespace swipe_test
