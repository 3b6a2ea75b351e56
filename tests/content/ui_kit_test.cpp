// The interface kit's behaviour: a pressed button sinks, punches back to its size and clicks through its
// canvas; a badge sits on its button's corner clear of the caption; a switch's on and off differ.
#include "content/button_feel.h"
#include "content/ui_kit.h"
#include "menus/switch_look.h"
#include "platform/input/input.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <tuple>

namespace {

// The constructor points the engine at the source assets and builds one canvas, so every test
// starts with a live parent to hang its controls on. Tests then drive the controls by touches and
// frames, or read the parts the kit created by their object names.
struct Kit : support::GameTest {
    engine::Object* ui = nullptr;
    Kit() {
        engine.setAssetsDirectory(HX_SOURCE_ASSETS);
        ui = &content::kit::canvas(engine.world(), "Canvas");
    }
    float scaleOf(const engine::Object& o) { return o.transform().localScale().x; }
};

} // namespace

TEST_F(Kit, ButtonSinksWhileHeldPunchesBackAndClicks) {
    auto& b = content::kit::iconButton(engine.world(), "Play", *ui, content::kit::icon::play, "Play", {0, 0},
                                       {640, 150}, content::kit::palette::primary);
    int clicks = 0;
    b.addListener([&] { ++clicks; });
    frames(1);
    // The touch has to land on the button, which sits at offset {0, 0}. The point is the middle of
    // a 1080 by 1920 screen.
    const engine::Vec2 centre = engine::Vec2{540, 960};
    engine.input().pushTouch(0, engine::TouchPhase::Began, centre);
    frames(1);
    engine.input().pushTouch(0, engine::TouchPhase::Stationary, centre);
    frames(1);
    // Began and Stationary have each had a frame by now, so the sink must be complete after two
    // frames of holding, not still on its way.
    EXPECT_FLOAT_EQ(scaleOf(b.object()), content::ButtonFeel::kHeldScale);
    engine.input().pushTouch(0, engine::TouchPhase::Ended, centre);
    frames(1);
    EXPECT_EQ(clicks, 1);
    // The overshoot lasts only part of the 30 frames, so the peak is sampled after each one. A
    // single check at the end would see just the settled scale of 1.
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        largest = std::max(largest, scaleOf(b.object()));
    }
    EXPECT_GT(largest, 1.03f) << "it springs past its size";
    EXPECT_FLOAT_EQ(scaleOf(b.object()), 1.0f) << "and settles";
    EXPECT_EQ(engine.system<engine::AudioSystem>().recordingBackend()->timesPlayed("click"), 1u);
}

TEST_F(Kit, BadgeSitsOnTheCornerAboveTheCaption) {
    for (engine::Vec2 size : {engine::Vec2{190, 180}, engine::Vec2{300, 150}, engine::Vec2{640, 150}}) {
        SCOPED_TRACE(size.x);
        auto& b = content::kit::iconButton(engine.world(), "Power", *ui, content::kit::icon::hammer, "Hammer", {0, 0},
                                           size, content::kit::palette::secondary);
        content::kit::badge(engine.world(), b, "3");
        const auto* badge = b.object().find("Badge")->getComponent<engine::ui::RectTransform>();
        const auto* caption = b.object().find("Label")->getComponent<engine::ui::RectTransform>();
        // Both boxes are read as centred on their anchored positions, so half a size either way
        // gives an edge. Badge and caption are found under the same button, which lets their edges
        // be compared directly.
        const float badgeBottom = badge->anchoredPosition.y - badge->sizeDelta.y * 0.5f;
        const float captionTop = caption->anchoredPosition.y + caption->sizeDelta.y * 0.5f;
        const float badgeLeft = badge->anchoredPosition.x - badge->sizeDelta.x * 0.5f;
        const float captionRight = caption->anchoredPosition.x + caption->sizeDelta.x * 0.5f;
        // Two boxes are clear of each other once they are apart on one axis, so being above the
        // caption or to its right is enough.
        EXPECT_TRUE(badgeBottom >= captionTop || badgeLeft >= captionRight) << "the badge overlaps the caption's box";
        EXPECT_GT(badge->anchoredPosition.x + badge->sizeDelta.x * 0.5f, size.x * 0.5f) << "it stands out of the corner";
        // The canvas is shared by the three passes, so each one removes its button before the next
        // size is built.
        engine.world().destroy(b.object());
    }
}

TEST_F(Kit, SwitchShowsOnAndOffDifferently) {
    content::kit::SwitchRow row = content::kit::switchRow(engine.world(), "Sound", *ui, content::kit::icon::soundOn,
                                                          content::kit::icon::soundOff, "Sound", {0, 0}, 780);
    // The tuple holds copies, so the reading taken while on stays as it was after the row is
    // switched off.
    auto look = [&] {
        const auto* track = row.button.object().find("Switch")->getComponent<engine::ui::Image>();
        const auto* knob = row.button.object().find("Switch/Knob")->getComponent<engine::ui::RectTransform>();
        const auto* state = row.button.object().find("Switch/State")->getComponent<engine::ui::Text>();
        const auto* icon = row.button.object().find("Icon")->getComponent<engine::ui::Text>();
        return std::tuple{track->color.g, knob->anchoredPosition.x, state->text, icon->text};
    };
    row.look.show(true);
    const auto on = look();
    row.look.show(false);
    const auto off = look();
    // Only the green channel is compared, so the two track colours have to differ in green.
    EXPECT_NE(std::get<0>(on), std::get<0>(off)) << "track colour";
    // The sign is what matters here: the knob rests right of its anchor when on and left of it
    // when off.
    EXPECT_GT(std::get<1>(on), 0);
    EXPECT_LT(std::get<1>(off), 0);
    EXPECT_EQ(std::get<2>(on), "ON");
    EXPECT_EQ(std::get<2>(off), "OFF");
    EXPECT_NE(std::get<3>(on), std::get<3>(off)) << "picture";
}
