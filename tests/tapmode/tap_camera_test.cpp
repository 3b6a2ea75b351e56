// The tap camera frames the field and its border between the bar at the top and the row of buttons at
// the bottom on every screen shape, and again when the screen changes shape.
#include "content/tap_level_template.h"
#include "tap_fixture.h"

namespace {

using namespace tap_test;

struct TapCamera : TapScene {
    // The field's rows on the screen, and the rows the bars leave it.
    void expectClear(const TapLevel& level) {
        const engine::Vec3 half = content::tapViewHalfSize(level);
        float low = 1e9f, high = -1e9f;
        for (float x : {-half.x, half.x})
            for (float z : {-half.z, half.z}) {
                const engine::Vec2 p = screenOf({x, 0, z});
                low = std::min(low, p.y), high = std::max(high, p.y);
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, engine.screenSize().x);
            }
        const float row = std::max(screenRect(at("Canvas/InGame/Hint")).max.y,
                                   screenRect(at("Canvas/InGame/Helicopter")).max.y);
        const float bar = screenRect(at("Canvas/InGame/Level")).min.y;
        EXPECT_GT(low, row) << "the field runs under the bottom row";
        EXPECT_LT(high, bar) << "the field runs under the top bar";
    }
};

TEST_F(TapCamera, TheFieldStaysClearOfTheBarsOnEveryShape) {
    store->setInt("heliPowerupTutorial", 1);
    const TapLevel fields[] = {field(3, 3, {{{1, 1}, TapHeading::North}}), field(6, 10, {{{1, 1}, TapHeading::North}}),
                               field(5, 5, {{{1, 1}, TapHeading::North}})};
    for (engine::Vec2 screen : {engine::Vec2{1080, 1920}, engine::Vec2{1536, 2048}, engine::Vec2{864, 1920},
                                engine::Vec2{1080, 2400}}) {
        for (const TapLevel& level : fields) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ", field " +
                         std::to_string(level.columns) + "x" + std::to_string(level.rows));
            engine.setScreenSize(screen);
            play(level, 2);
            expectClear(level);
        }
    }
}

TEST_F(TapCamera, ItFramesTheFieldAgainWhenTheScreenChangesShape) {
    store->setInt("heliPowerupTutorial", 1);
    const TapLevel level = field(6, 10, {{{1, 1}, TapHeading::North}});
    engine.setScreenSize({1080, 1920});
    play(level, 2);
    engine.setScreenSize({1536, 2048});
    frames(1);
    expectClear(level);
}

} // namespace
