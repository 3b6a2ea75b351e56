/*
 * Builds the lesson as two separate templates and hands both to the level manager. The darkening
 * and the hand hang under the level's own root, so they come and go with each copy of the level.
 * The window is a template of its own, with the scene's canvas given as the parent for its copies.
 * One component on each side drives the lesson: the spotlight on the overlay and the tutorial
 * manager on the window.
 */
#include "content/scenes/tap_tutorial_ui.h"

#include "content/pointing_hand.h"
#include "content/tutorial_spotlight.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"
#include "tapmode/tutorial_manager.h"

#include <string>

namespace content {

namespace {

using engine::Object;
namespace palette = kit::palette;

// Under the scene's interface, over the field: drawn before the canvas of the buttons and windows.
constexpr int kOverlayOrder = -1;

void buildOverlay(engine::World& world, Object& level, Object* plane) {
    Object& overlay = world.createObject("TutorialOverlay", &level.transform());
    auto& canvas = overlay.addComponent<engine::ui::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.expand = true;
    canvas.sortOrder = kOverlayOrder;
    Object& fade = world.createObject("Fade", &overlay.transform());
    fade.addComponent<engine::ui::RectTransform>().stretchToParent();
    // Four panes instead of one sheet, so an opening can be left between them. They start with no
    // size; the spotlight gets their parent, the hand and the plane below.
    for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
        // Taps pass through to the planes.
        Object& pane = kit::card(world, name, fade, {}, {0, 0}, palette::dim);
        auto* image = pane.getComponent<engine::ui::Image>();
        // Square corners let neighbouring panes meet without notches of light.
        image->cornerRadius = 0;
        image->raycastTarget = false;
    }
    Object& hand = pointingHand(world, "Hand", overlay);
    // The level template must already carry this component, as it is used without a check.
    auto& data = *level.getComponent<tapmode::LevelsData>();
    data.fadeImage = &fade;
    data.hand = &hand;
    auto& spotlight = overlay.addComponent<TutorialSpotlight>();
    spotlight.fade = &fade;
    spotlight.hand = &hand;
    spotlight.target = plane;
}

Object& buildWindow(engine::World& world) {
    Object& root = world.createTemplate("TutorialWindow");
    root.addComponent<engine::ui::RectTransform>().stretchToParent();
    // The darkening is the level's; the window lets taps beside it through.
    // Low on the screen, under the thumb, leaving the plane to lift (the northernmost that wins) in view.
    const engine::Vec2 size{900, 520};
    kit::Dialog window = kit::dialog(world, "Window", root, size, "Helicopter", palette::primary, false);
    window.root.setActive(true);
    auto* backdrop = window.root.getComponent<engine::ui::Image>();
    backdrop->color = engine::Color::hex(0x000000, 0);
    backdrop->raycastTarget = false;
    // Measured from the middle of a 1920-unit canvas, -960 is the bottom edge. Half the height,
    // 260, then puts the box's lower edge 20 units above the banner strip, with its centre at
    // kBannerStrip - 680.
    window.box.getComponent<engine::ui::RectTransform>()->anchoredPosition = {0, -960 + kit::kBannerStrip + 20 + size.y * 0.5f};
    kit::pin(window.box, kit::Edge::Bottom);
    kit::label(world, "Message", window.box, "Stuck? A helicopter lifts a plane out of the jam.", {0, 15}, {820, 120},
               kit::kBodySize, false, palette::darkText);
    auto& use = kit::iconButton(world, "Use", window.box, kit::icon::helicopter, "Try it", {0, -150},
                                {560, kit::kButtonHeight}, palette::primary);
    root.addComponent<tapmode::TutorialManager>().button = &use;
    return root;
}

} // namespace

void buildTapTutorial(engine::World& world, tapmode::LevelManager& manager, const TapLevel& level, int liftedPlane,
                      const TapLayers& layers, Object& canvas) {
    Object& root = buildTapLevelTemplate(world, level, tapmode::LevelManager::kTutorialLevel, layers);
    // The level has to be built first, because the plane is looked up inside it: a `liftedPlane`
    // of 3 gives "Planes/Plane3".
    buildOverlay(world, root, root.find("Planes/Plane" + std::to_string(liftedPlane)));
    manager.tutorialLevel = &root;
    manager.tutorialWindow = &buildWindow(world);
    manager.tutorialWindowParent = &canvas;
}

} // namespace content
