// The swipe mode's scene "GamePlay": the camera over the lot, the input and picking, the loader with
// the template of the level to play, the scenery, the panel managers and the interface.
#include "ambient/level_stats.h"
#include "app/build_settings.h"
#include "content/gameplay_layers.h"
#include "content/reframe_on_resize.h"
#include "content/rewarded_buttons.h"
#include "content/scenes.h"
#include "content/scenes/boss_level_play.h"
#include "content/scenes/gameplay_feel.h"
#include "content/scenes/gameplay_hint.h"
#include "content/scenes/gameplay_powerups.h"
#include "content/scenes/gameplay_ui.h"
#include "content/scenes/swipe_lot_view.h"
#include "content/swipe_level_template.h"
#include "content/swipe_scenery.h"
#include "content/voice_overs.h"
#include "levels/swipe/best_swipes.h"
#include "levels/swipe/level.h"
#include "menus/main_menu.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/canvas.h"
#include "store/stored.h"
#include "swipe/level_loader.h"
#include "swipe/object_mover.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/player_input_provider.h"
#include "swipe/screens.h"
#include "swipe/swipe_tally.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace content {

// Level files are numbered from 0 without gaps; the first missing number ends the list.
int countLevelFiles(const std::filesystem::path& dir) {
    int n = 0;
    std::error_code ec;
    // One path whose file name is replaced: the scene opens with every level, and a path built anew for
    // each of some two hundred files costs a handful of allocations apiece.
    std::filesystem::path file = dir / swipeLevelFileName(0);
    while (n < 10000 && std::filesystem::is_regular_file(file, ec)) file.replace_filename(swipeLevelFileName(++n));
    return n;
}

// Slanted down from the south (screen-up stays along +Z, so swipes keep their directions), so planes,
// trees and buildings show their sides; as close as lets the lot, the road and the finish lane fit
// between the buttons at the top and the bottom of the screen.
void frameCamera(engine::Engine& engine, engine::Camera& camera, const LotFrame& frame, float hudPixels,
                 float bottomPixels) {
    constexpr float kPitch = 62;
    // The view's box keeps a metre of grass round the road for the scenery; the camera needs only the
    // road's own edge, so the lot can be larger on screen.
    constexpr float kGrassTrim = 0.8f;
    engine::Transform& t = camera.transform();
    const engine::Quat rotation = engine::Quat::euler(kPitch, 0, 0);
    t.setRotation(rotation);
    const engine::Vec3 lo = frame.viewMin() + engine::Vec3{kGrassTrim, 0, 0};
    const engine::Vec3 hi = frame.viewMax() - engine::Vec3{kGrassTrim, 0, kGrassTrim};
    const engine::Vec3 corners[] = {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {lo.x, 0, hi.z}, {hi.x, 0, hi.z}};
    const engine::Vec2 screen = engine.screenSize();
    const float margin = screen.x * 0.015f;
    const float bandBottom = bottomPixels + margin, bandTop = screen.y - hudPixels;
    struct Box {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        bool inFront = true;
    };
    auto project = [&](float distance, float targetZ) {
        t.setPosition(engine::Vec3{(lo.x + hi.x) * 0.5f, 0, targetZ} - rotation.forward() * distance);
        Box b;
        engine::Vec3 projected[std::size(corners)];
        camera.worldToScreenPoints(corners, projected);
        for (const engine::Vec3& p : projected) {
            b.inFront = b.inFront && p.z > camera.nearClip;
            b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
        }
        return b;
    };
    // At a distance, the aim that centres the box in the band: aiming further north moves it down.
    auto centred = [&](float distance) {
        float south = lo.z - 60, north = hi.z + 60;
        for (int i = 0; i < 40; ++i) {
            const float mid = (south + north) * 0.5f;
            const Box b = project(distance, mid);
            ((b.minY + b.maxY) * 0.5f > (bandBottom + bandTop) * 0.5f ? south : north) = mid;
        }
        return project(distance, (south + north) * 0.5f);
    };
    auto fits = [&](const Box& b) {
        return b.inFront && b.maxX - b.minX <= screen.x - 2 * margin && b.maxY - b.minY <= bandTop - bandBottom;
    };
    float nearest = 1, farthest = 400;
    for (int i = 0; i < 40; ++i) {
        const float mid = (nearest + farthest) * 0.5f;
        (fits(centred(mid)) ? farthest : nearest) = mid;
    }
    centred(farthest);
    camera.farClip = farthest + 150;
}

namespace {

// The proven fewest swipes of the levels, for the stars; without a good table no stars are shown.
std::vector<int> bestSwipesOf(const std::filesystem::path& levels, int count) {
    const std::filesystem::path file = levels / kBestSwipesFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    BestSwipesLoad load = loadBestSwipes(file.string());
    if (!load.ok()) {
        engine::log::warning("no stars for the swipe levels: " + load.error);
        return {};
    }
    if (int(load.best.size()) != count)
        engine::log::warning(file.string() + " lists " + std::to_string(load.best.size()) + " levels, there are " +
                             std::to_string(count) + "; levels past either end show no stars");
    return load.best;
}

} // namespace

void buildGamePlay(engine::Engine& engine) {
    engine::World& world = engine.world();
    const GameplayLayers layers = setUpGameplayLayers(engine);

    // Only the level to be played is built: every next level, restart and return reloads the scene.
    const std::filesystem::path levels = engine.assetPath(kSwipeLevelFolder);
    const int count = countLevelFiles(levels);
    const int index = store::storedIndex(store::keys::CurrentLevel, std::max(count, 1), store::OutOfRange::Clamp);
    SwipeLevelLoad load;
    if (count == 0)
        load.error = levels.string() + ": no level files (level_000.json and on)";
    else
        load = loadSwipeLevelFile((levels / swipeLevelFileName(index)).string());
    SwipeLevel fallback;
    fallback.columns = 6;
    fallback.rows = 8;
    const LotFrame frame = lotFrame(load.ok() ? *load.level : fallback);

    engine::Object& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 40;
    camera.background = engine::Color::hex(0xA9DCF5);

    engine::Object& loaderObject = world.createObject("LevelLoader");
    auto& loader = loaderObject.addComponent<Game::LevelLoader>();
    loader.levelBtns.resize(size_t(std::max(count, 1)));
    if (load.ok())
        loader.levelBtns[size_t(index)] = &buildSwipeLevelTemplate(world, *load.level, index, layers);
    else
        loader.levelProblem = load.error;
    loader.gameLinks = app::buildSettings(engine).levelCompleteGameLinks;
    SwipeScenery scenery = buildSwipeScenery(world, frame);
    loader.ENV = scenery.sets;
    loader.ENVProps = scenery.props;
    loader.ENV_SpwanPoints = scenery.spawnSlots;

    engine::Object& input = world.createObject("Input");
    auto& provider = input.addComponent<Game::PlayerInputProvider>();
    auto& mover = input.addComponent<Game::ObjectMover>();
    mover._playerInputProvider = &provider;
    mover._camera = &camera;
    mover._carMask = int(engine::physics::layerBit(layers.piece));

    addRewardedGrants(world);
    engine::Object& managers = world.createObject("Managers");
    auto& panels = managers.addComponent<Game::ManagerUI>();
    auto& gameplay = managers.addComponent<Game::GameplayManager>();
    auto& screens = managers.addComponent<Game::UIController>();
    auto& shop = world.createObject("MainMenu").addComponent<menus::MainMenug>();
    shop.Gameplay = true;
    shop.packs = menus::packCatalogue(engine);
    managers.addComponent<Game::SwipeTally>();
    buildGameplayUi(world, {&loader, &panels, &gameplay, &screens, &shop, count, bestSwipesOf(levels, count)});
    addGameplayPowerUps(world, {&panels, loader.levelBtns[size_t(index)].get(), layers.piece});
    // Framed now, for the first frame, and again whenever the screen changes shape.
    const engine::Ref<engine::ui::Canvas> canvas = world.find("Canvas")->getComponent<engine::ui::Canvas>();
    const engine::Ref<engine::Camera> view = &camera;
    auto reframe = [&engine, canvas, view, frame](engine::Vec2 screen) {
        if (!canvas || !view) return;
        const float unit = canvas->scaleFactor(screen);
        frameCamera(engine, *view.get(), frame, kHudHeight * unit, kBottomHudHeight * unit);
    };
    reframe(engine.screenSize());
    cameraObject.addComponent<ReframeOnResize>().reframe = reframe;
    addGameplayFeel(engine, {&camera, mover._carMask, &panels, load.ok() ? &*load.level : nullptr});
    addGameplayHint(world, {load.ok() ? &*load.level : nullptr, engine.assetPath("config/hint.json")});
    addVoiceOvers(world, VoiceSet::Swipe);
    addBossLevelPlay(world, gameplay);
    // The level's mission values: this game plays no missions, so they stay as authored (zero).
    if (engine::Object* level = loader.levelBtns[size_t(index)].get())
        level->addComponent<Game::LevelStats>().env = scenery.sets.front();
}

} // namespace content
