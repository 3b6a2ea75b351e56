// A mounted folder replaces exactly that folder of the assets: its files and nothing that merely shares
// the start of its name.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

TEST(AssetMount, ReplacesOnlyTheMountedFolder) {
    engine::Engine engine;
    engine.setAssetsDirectory("/game/assets");
    engine.mountAssets("levels/swipe/", "/elsewhere/set");
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"levels/swipe", "/elsewhere/set"},
        {"levels/swipe/level_007.json", "/elsewhere/set/level_007.json"},
        {"levels/swipeless/a.json", "/game/assets/levels/swipeless/a.json"},
        {"levels/tap/level_000.json", "/game/assets/levels/tap/level_000.json"},
        {"models/plane.json", "/game/assets/models/plane.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.assetPath(c.relative).string(), c.expected) << c.relative;
    engine.mountAssets("levels/swipe", "/again");
    EXPECT_EQ(engine.assetPath("levels/swipe/x").string(), "/again/x") << "a second mount of a folder replaces the first";
}
