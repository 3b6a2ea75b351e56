// The swipe mode's scene "GamePlay": the camera over the lot, the input and picking, the loader with
// the template of the level to play, the scenery, the panel managers and the interface.
#include "app/build_settings.h"
#include "content/gameplay_layers.h"
#include "content/gameplay_powerups.h"
#include "content/gameplay_ui.h"
#include "content/scenes.h"
#include "content/swipe_level.h"
#include "content/swipe_level_template.h"
#include "content/swipe_scenery.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "store/stored.h"
#include "swipe/level_loader.h"
#include "swipe/object_mover.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/player_input_provider.h"
#include "swipe/screens.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace content {

namespace {

// Level files are numbered from 0 without gaps; the first missing number ends the list.
int countLevelFiles(const std::filesystem::path& dir) {
    int n = 0;
    std::error_code ec;
    while (n < 10000 && std::filesystem::is_regular_file(dir / swipeLevelFileName(n), ec)) ++n;
    return n;
}

// Looking straight down with screen-up along +Z, high enough to show the lot, the road and the finish.
void placeCamera(engine::Engine& engine, engine::World& world, const LotFrame& frame) {
    engine::Object& o = world.createObject("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.background = engine::Color::hex(0x6FCF97);
    const engine::Vec3 lo = frame.viewMin(), hi = frame.viewMax();
    const engine::Vec2 screen = engine.screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    const float halfDepth = (hi.z - lo.z) * 0.5f, halfWidth = (hi.x - lo.x) * 0.5f;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
    // Room at the top for the level caption and the buttons.
    const float height = std::max(halfDepth * 1.12f, halfWidth / aspect) / tanHalf;
    o.transform().setPosition({(lo.x + hi.x) * 0.5f, height, (lo.z + hi.z) * 0.5f + halfDepth * 0.08f});
    o.transform().setRotation(engine::Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
    camera.farClip = height + 100;
}

} // namespace

void buildGamePlay(engine::Engine& engine) {
    engine::World& world = engine.world();
    const GameplayLayers layers = setUpGameplayLayers(engine);

    // Only the level to be played is built: every next level, restart and return reloads the scene.
    const std::filesystem::path levels = engine.assetPath("levels/swipe");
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

    placeCamera(engine, world, frame);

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
    mover._camera = world.find("Main Camera")->getComponent<engine::Camera>();
    mover._carMask = int(engine::physics::layerBit(layers.piece));

    engine::Object& managers = world.createObject("Managers");
    auto& panels = managers.addComponent<Game::ManagerUI>();
    auto& gameplay = managers.addComponent<Game::GameplayManager>();
    auto& screens = managers.addComponent<Game::UIController>();
    buildGameplayUi(world, {&loader, &panels, &gameplay, &screens});
    addGameplayPowerUps(world, {&panels, loader.levelBtns[size_t(index)].get(), layers.piece});
}

} // namespace content
