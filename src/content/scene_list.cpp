/*
 * Prepares what the scenes share, then names them: the build settings are handed to the engine
 * even when loading reports an error, the sound switches are installed, and each scene name is
 * paired with its builder.
 */
#include "content/scene_list.h"

#include "app/build_settings.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "store/sound_settings.h"

namespace content {

void registerScenes(engine::Engine& engine) {
    auto load = app::loadBuildSettings(engine.assetPath("config/build_settings.json"));
    if (!load.ok()) engine::log::error("build settings not used: " + load.error);
    app::setBuildSettings(engine, std::move(load.settings));

    // Every sound of every scene asks the player's switches.
    store::installSoundSwitches(engine);
    engine::SceneManager& scenes = engine.scenes();
    // The order of these calls is the build list, so the first four must match kSplashIndex to
    // kTapModeIndex, 0 to 3.
    scenes.addScene("Splash", buildSplash);
    scenes.addScene("MainMenu", buildMainMenu);
    scenes.addScene("GamePlay", buildGamePlay);
    scenes.addScene("TapMode", buildTapMode);
    scenes.addScene("SaveMode", buildSaveMode);
    scenes.addScene("CareerMode 2", buildCareerMode);
}

} // namespace content
