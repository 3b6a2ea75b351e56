// Scenes whose play is still to come: a title, and a way home through the progress loader.
#include "app/back_action.h"
#include "app/loading_script.h"
#include "content/scene_list.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "store/vibrate_manager.h"

namespace content {

void buildPlaceholder(engine::Engine& engine, const std::string& title, const std::string& subtitle) {
    using namespace kit;
    engine::World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    engine::Object& ui = canvas(world, "Canvas");
    panel(world, "Background", ui, palette::sky);
    label(world, "Title", ui, title, {0, 420}, {1000, 160}, kTitleSize, true);
    label(world, "Subtitle", ui, subtitle, {0, 280}, {1000, 80}, kBodySize, false, palette::softText);
    engine::ui::Button& home =
        button(world, "Home", ui, "Home", {0, -200}, {640, kButtonHeight}, palette::primary);
    LoadingOverlay overlay = loadingOverlay(world, "Loading", ui, 0);
    auto& loader = world.createObject("Loader").addComponent<app::LoadingScript>();
    loader.progressSlider = &overlay.bar;
    engine::ObjectRef shown = &overlay.root;
    home.addListener(loader, [&loader, shown] {
        if (shown) shown->setActive(true);
        loader.LoadScene(kMainMenuIndex);
    });
    auto& back = ui.addComponent<app::BackAction>();
    back.blockers = {&overlay.root};
    back.buttons = {&home};
}

void buildCareerMode(engine::Engine& engine) {
    buildPlaceholder(engine, "Career Mode", "Your flying career");
}

} // namespace content
