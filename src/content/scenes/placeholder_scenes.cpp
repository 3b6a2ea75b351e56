// Scenes whose play is still to come: a title, and a way home through the progress loader.
#include "app/music_player.h"
#include "app/back_action.h"
#include "app/loading_script.h"
#include "content/scene_list.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "store/vibrate_manager.h"

namespace content {

// Builds a complete scene with one working action. Home and the back action end in the same
// listener, which shows the loading overlay and then has the loader open the main menu. A null
// `picture` falls back to the star.
void buildPlaceholder(engine::Engine& engine, const std::string& title, const std::string& subtitle,
                      const char* picture) {
    using namespace kit;
    engine::World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    app::addMusicPlayer(world, "audio/music_loop.wav");
    engine::Object& ui = canvas(world, "Canvas");
    panel(world, "Background", ui, palette::sky);
    engine::Object& badge = card(world, "PictureBack", ui, {0, 160}, {360, 360}, engine::Color::hex(0xFFFFFF, 0.12f));
    // Half of the card's 360 side, so the square is drawn as a circle.
    badge.getComponent<engine::ui::Image>()->cornerRadius = 180;
    iconLabel(world, "Picture", ui, picture ? picture : icon::star, {0, 160}, 240, palette::coin);
    label(world, "Title", ui, title, {0, 520}, {1000, 160}, kTitleSize, true);
    label(world, "Subtitle", ui, subtitle, {0, -110}, {1000, 80}, kBodySize, false, palette::softText);
    // The y is counted up from -960, the bottom of the 1920-high layout, so the button clears the
    // banner strip before it is pinned to that edge.
    engine::ui::Button& home = iconButton(world, "Home", ui, icon::home, "Home", {0, -960 + kBannerStrip + 140},
                                          {640, kButtonHeight}, palette::primary);
    pin(home.object(), Edge::Bottom);
    LoadingOverlay overlay = loadingOverlay(world, "Loading", ui, 0);
    auto& loader = world.createObject("Loader").addComponent<app::LoadingScript>();
    loader.progressSlider = &overlay.bar;
    engine::ObjectRef shown = &overlay.root;
    // `overlay` is a local that is gone when the click comes, so the listener keeps its own object
    // reference and tests it before use.
    home.addListener(loader, [&loader, shown] {
        if (shown) shown->setActive(true);
        loader.LoadScene(kMainMenuIndex);
    });
    auto& back = ui.addComponent<app::BackAction>();
    // The overlay blocks the back action, so back cannot press Home again while the menu loads.
    back.blockers = {&overlay.root};
    back.buttons = {&home};
}

void buildCareerMode(engine::Engine& engine) {
    buildPlaceholder(engine, "Career Mode", "Your flying career", kit::icon::star);
}

} // namespace content
