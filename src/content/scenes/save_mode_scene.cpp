// The challenge scene "SaveMode": the chosen challenge, a swipe level of assets/levels/challenge/
// played with the swipe mode's pieces on a budget of swipes, its level manager and panels, the
// challenge label and the other games' buttons.
#include "app/back_action.h"
#include "app/build_settings.h"
#include "app/loading_script.h"
#include "content/gameplay_layers.h"
#include "content/scene_list.h"
#include "content/scenes.h"
#include "content/scenes/swipe_lot_view.h"
#include "content/swipe_models.h"
#include "content/swipe_scenery.h"
#include "content/ui_kit.h"
#include "levels/swipe/best_swipes.h"
#include "levels/swipe/level.h"
#include "menus/level_manager.h"
#include "menus/save_mode_levels.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/particle_system.h"
#include "platform/physics/physics_system.h"
#include "platform/services/device.h"
#include "platform/ui/canvas.h"
#include "store/stored.h"
#include "store/vibrate_manager.h"
#include "swipe/challenge_rules.h"
#include "swipe/object_mover.h"
#include "swipe/player_input_provider.h"

namespace content {

namespace {

using engine::Object;
using namespace kit;

// Used for both the text of the win panel and the manager's `levelCoins`, so the amount shown and
// the amount handed over cannot drift apart.
constexpr int kChallengeScore = 50;
// In canvas layout units, not screen pixels; it is multiplied by the canvas scale before the
// camera is framed.
constexpr float kChallengeHud = 300;

// The swipes a challenge allows beyond its fewest: three for the first three, then two, then one.
int challengeBudget(int index, int best) { return best + 3 - index / 3; }

// Returns the hidden root, not the card. Callers fetch the card with find("Box") and dereference
// the result directly, so the name must stay. They place their buttons below the line of text at y
// 120.
Object& resultPanel(engine::World& world, Object& ui, const char* name, const char* title, const std::string& line) {
    Object& root = panel(world, name, ui, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, {900, 760}, palette::panel);
    label(world, "Title", box, title, {0, 250}, {820, 120}, kHeadingSize, true);
    label(world, "Line", box, line, {0, 120}, {820, 70}, kBodySize, false, palette::softText);
    root.setActive(false);
    return root;
}

} // namespace

// Builds the scene around one stored challenge index. Without a playable level the camera,
// scenery, interface and ways home are still built, so a bad file leaves the player a screen to go
// back from. The level pieces come before the interface, and the manager after the panels and
// labels it refers to.
void buildSaveMode(engine::Engine& engine) {
    engine::World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    const GameplayLayers layers = setUpGameplayLayers(engine);

    const std::filesystem::path dir = engine.assetPath("levels/challenge");
    const int count = countLevelFiles(dir);
    // With no files the count is raised to 1, which keeps the range non-empty and gives index 0, a
    // valid slot for the picker below.
    const int index = store::storedIndex(store::keys::CurrentChallengeLevel, std::max(count, 1), store::OutOfRange::Clamp);
    SwipeLevelLoad load;
    if (count == 0)
        load.error = dir.string() + ": no challenge files (level_000.json and on)";
    else
        load = loadSwipeLevelFile((dir / swipeLevelFileName(index)).string());
    // Covers both an empty folder and a file that fails to load. The number is index + 1 to match
    // the title on screen.
    if (!load.ok()) engine::log::error("challenge " + std::to_string(index + 1) + " could not be loaded: " + load.error);
    std::vector<int> best;
    if (BestSwipesLoad table = loadBestSwipes((dir / kBestSwipesFileName).string()); table.ok()) best = table.best;
    else engine::log::warning("challenge budgets: " + table.error);
    // A missing or short table does not stop the scene: the fewest swipes count as 0 and the
    // budget then comes from the index alone.
    const int fewest = index < int(best.size()) ? best[size_t(index)] : 0;
    SwipeLevel fallback;
    fallback.columns = 6;
    fallback.rows = 8;
    // The frame sizes the scenery and later the camera view, so it needs some lot even when
    // loading failed; the 6 by 8 fallback supplies one.
    const LotFrame frame = lotFrame(load.ok() ? *load.level : fallback);

    Object& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 40;
    camera.background = engine::Color::hex(0xA9DCF5);
    SwipeScenery scenery = buildSwipeScenery(world, frame);
    // Starts at 1 so that the first scenery set stays visible and the others are hidden.
    for (size_t s = 1; s < scenery.sets.size(); ++s)
        if (Object* set = scenery.sets[s].get()) set->setActive(false);

    // The picker shows the chosen challenge's level; the others are not built.
    auto& picker = world.createObject("LevelSelection").addComponent<menus::SaveMLevelSelection>();
    // Sized for the whole folder so that the challenge's own index can be used as the slot; slots
    // other than the chosen one stay empty.
    picker.levelBtns.resize(size_t(std::max(count, 1)));
    Object* level = nullptr;
    if (load.ok()) {
        level = &world.instantiate(buildSwipeLevelTemplate(world, *load.level, index, layers));
        // The level waits hidden in its slot of the picker instead of appearing as soon as it is
        // built.
        level->setActive(false);
        picker.levelBtns[size_t(index)] = level;
    }

    Object& input = world.createObject("Input");
    auto& provider = input.addComponent<Game::PlayerInputProvider>();
    auto& mover = input.addComponent<Game::ObjectMover>();
    mover._playerInputProvider = &provider;
    mover._camera = &camera;
    // The field is a mask, so the layer is turned into its bit first; storing the plain layer
    // number would select different layers.
    mover._carMask = int(engine::physics::layerBit(layers.piece));

    Object& ui = canvas(world, "Canvas");
    label(world, "Title", ui, "Challenge " + std::to_string(index + 1), {0, 860}, {700, 100}, 64, true);
    auto& saveLabel = label(world, "LevelNumber", ui, "", {0, 780}, {700, 60}, 40, false, palette::text);
    saveLabel.object().addComponent<menus::LevelNumber_SaveMode>();
    auto& movesLeft = label(world, "MovesLeft", ui, "", {0, 710}, {600, 70}, 48, true, palette::coin);
    auto& home = button(world, "Home", ui, "Home", {400, 860}, {200, 110}, palette::neutral);

    // Other games of the studio, under the lot.
    const app::BuildSettings& settings = app::buildSettings(engine);
    // At most six links get a button. Centres run from -330 to 330 in steps of 132, so buttons 110
    // wide have gaps of 22.
    for (size_t g = 0; g < settings.challengeGameLinks.size() && g < 6; ++g) {
        auto& game = button(world, "Game" + std::to_string(g + 1), ui, std::to_string(g + 1),
                            {-330.0f + 132.0f * float(g), -860}, {110, 110}, palette::neutral);
        // The link is copied into the listener, which then does not depend on the settings or the
        // loop variable when it is clicked.
        game.addListener([&engine, link = settings.challengeGameLinks[g]] { engine.device().openUrl(link); });
    }

    Object& complete = resultPanel(world, ui, "LevelComplete", "Challenge Complete!",
                                   "+" + std::to_string(kChallengeScore) + " score");
    // Takes its number from the same call as the rules' budget below; change both together or the
    // panel will state a different limit from the one in force.
    Object& failed = resultPanel(world, ui, "LevelFailed", "Out of Moves",
                                 "Clear the lot within " + std::to_string(challengeBudget(index, fewest)) + " swipes");
    auto& retry = button(world, "Retry", *failed.find("Box"), "Retry", {0, -60}, {640, kButtonHeight}, palette::primary);
    // Reloads the scene by name, so this whole function runs again and reads the stored challenge
    // index afresh.
    retry.addListener([&engine] { engine.scenes().loadScene("SaveMode"); });
    auto& failedHome = button(world, "Home", *failed.find("Box"), "Home", {0, -240}, {640, kButtonHeight}, palette::neutral);
    auto& completeHome = button(world, "Home", *complete.find("Box"), "Home", {0, -120}, {640, kButtonHeight}, palette::primary);

    Object& managerObject = world.createObject("LevelManager");
    auto& manager = managerObject.addComponent<menus::Level_Manager>();
    // `level` is null when loading failed, and the manager is then left without a cars parent. The
    // pieces are looked up under the child named "Lot".
    if (level) manager.CarsParent = level->find("Lot");
    manager.levelComp = &complete;
    manager.levelFailed = &failed;
    manager.levelCoins = kChallengeScore;
    manager.vfxWin = &swipe_models::confetti(world.createObject("WinBurst"), 80);
    manager.tMovesLeft = &movesLeft.object();
    auto& rules = managerObject.addComponent<Game::ChallengeRules>();
    // For index 4 with a fewest of 5 the budget is 5 + 3 - 4 / 3 = 7, because the integer division
    // gives 1.
    rules.budget = challengeBudget(index, fewest);
    rules.movesLeft = &movesLeft;
    managerObject.addComponent<menus::parkingLevels>();

    LoadingOverlay overlay = loadingOverlay(world, "Loading", ui, 0);
    auto& loader = world.createObject("Loader").addComponent<app::LoadingScript>();
    loader.progressSlider = &overlay.bar;
    // The three Home buttons share one behaviour: overlay first, then the load. The overlay's
    // reference is copied because `overlay` ends with this function.
    for (engine::ui::Button* b : {&home, &failedHome, &completeHome})
        b->addListener(loader, [&loader, shown = engine::ObjectRef(&overlay.root)] {
            if (shown) shown->setActive(true);
            loader.LoadScene(kMainMenuIndex);
        });
    auto& back = ui.addComponent<app::BackAction>();
    back.blockers = {&overlay.root};
    // Topmost first: the result panels' Home buttons come before the one in the top bar, which
    // they cover when open.
    back.buttons = {&completeHome, &failedHome, &home};

    // The bottom keeps clear of the banner's strip.
    const float scale = ui.getComponent<engine::ui::Canvas>()->scaleFactor(engine.screenSize());
    // Framing works in screen pixels, so both margins are scaled from layout units: at a scale of
    // 0.5 the 300 at the top becomes 150 pixels.
    frameCamera(engine, camera, frame, kChallengeHud * scale, kBannerStrip * scale);
}

} // namespace content
