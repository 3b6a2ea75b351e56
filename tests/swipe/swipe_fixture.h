// The game fixture with the world at hand and steps of any length, for the swipe-mode tests.
#pragma once

#include "support/game_fixture.h"

namespace swipe_test {

struct SwipeFixture : support::GameTest {
    engine::World& world = engine.world();

    int stored(const char* key, int fallback = 0) const { return store->getInt(key, fallback); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s, float dt = kFrame) { frames(int(s / dt + 0.5f), dt); }
};

} // namespace swipe_test
