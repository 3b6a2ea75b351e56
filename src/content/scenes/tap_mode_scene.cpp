// The tap mode's scene (build index 3): the camera over the taxiway field, the level manager with the
// template of the level to play (or every template, when a random one is drawn), the scenery and the
// interface (and on level index 1, until it is played, the helicopter lesson instead of the level).
#include "app/build_settings.h"
#include "content/reframe_on_resize.h"
#include "content/scenes.h"
#include "content/rewarded_buttons.h"
#include "content/scenes/tap_mode_ui.h"
#include "content/scenes/tap_tutorial_ui.h"
#include "content/tap_helicopter.h"
#include "content/tap_level_template.h"
#include "content/voice_overs.h"
#include "levels/tap/check.h"
#include "levels/tap/level.h"
#include "levels/tap/rules.h"
#include "levels/tap/solver.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "store/data.h"
#include "store/vibrate_manager.h"
#include "tapmode/level_manager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace content {

namespace {

// Slanted down from the south, as close as lets the field and its border fit between the bar at the
// top and the buttons at the bottom, and centred in that band.
void frameCamera(engine::Engine& engine, engine::Camera& camera, engine::Vec3 half, float topPixels, float bottomPixels) {
    constexpr float kPitch = 60;
    engine::Transform& t = camera.transform();
    const engine::Quat rotation = engine::Quat::euler(kPitch, 0, 0);
    t.setRotation(rotation);
    const engine::Vec2 screen = engine.screenSize();
    const float margin = screen.x * 0.03f;
    const float low = bottomPixels, high = screen.y - topPixels;
    const engine::Vec3 corners[] = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {-half.x, 0, half.z}, {half.x, 0, half.z}};
    // For a distance and an aim along Z: the screen rows and the widest span of the corners.
    auto place = [&](float distance, float aimZ, float& bottom, float& top, float& width) {
        t.setPosition(engine::Vec3{0, 0, aimZ} - rotation.forward() * distance);
        bottom = 1e9f, top = -1e9f;
        float left = 1e9f, right = -1e9f;
        engine::Vec3 projected[std::size(corners)];
        camera.worldToScreenPoints(corners, projected);
        for (const engine::Vec3& p : projected) {
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            left = std::min(left, p.x), right = std::max(right, p.x);
        }
        width = right - left;
    };
    float distance = 10, aim = 0;
    for (; distance < 400; distance *= 1.02f) {
        // Aiming further north moves the field down the screen: settle the aim that centres it.
        float south = -half.z - 40, north = half.z + 40, bottom = 0, top = 0, width = 0;
        for (int i = 0; i < 30; ++i) {
            aim = (south + north) * 0.5f;
            place(distance, aim, bottom, top, width);
            ((bottom + top) * 0.5f > (low + high) * 0.5f ? south : north) = aim;
        }
        if (width <= screen.x - 2 * margin && top - bottom <= high - low) break;
    }
    float bottom = 0, top = 0, width = 0;
    place(distance, aim, bottom, top, width);
    camera.farClip = distance + 200;
}

// The helicopter lesson's level, when level index 1 is to teach it: the proven file, and the plane
// the lesson lifts.
struct TutorialLoad {
    std::optional<TapLevel> level;
    int liftedPlane = 0;
};

TutorialLoad loadTutorial(const std::filesystem::path& dir) {
    TutorialLoad out;
    const TapLevelLoad load = loadTapLevelFile((dir / kTapTutorialFile).string());
    const TapTutorialVerdict verdict = proveTapTutorial(load);
    if (!verdict.ok()) {
        // The ordinary level 2 is played instead, until the file is mended.
        engine::log::error(std::string("the helicopter tutorial cannot be played: ") + kTapTutorialFile + " " +
                           verdict.problem);
        return out;
    }
    // Of the planes whose lift wins it, the one furthest north: the window sits at the bottom.
    const TapLevel& level = *load.level;
    int best = -1;
    for (int i = 0; i < int(level.planes.size()); ++i) {
        TapLevel without = level;
        without.planes.erase(without.planes.begin() + i);
        const TapSolution s = solveTapRoutes(analyseTapLevel(without));
        if (s.status != TapSolveStatus::Solved || s.taps > usableTaps(level)) continue;
        if (best < 0 || level.planes[size_t(i)].cell.row > level.planes[size_t(best)].cell.row) best = i;
    }
    out.liftedPlane = std::max(best, 0);
    out.level = level;
    return out;
}

} // namespace

void buildTapMode(engine::Engine& engine) {
    engine::World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    const TapLayers layers = setUpTapLayers(engine);

    // Only the level to be played is built, unless it lies past the templates: then the manager draws
    // one of them at random, and all are built.
    const std::filesystem::path dir = engine.assetPath("levels/tap");
    const int count = countTapLevelFiles(dir);
    const int levelNo = store::Data::levelNo();
    const bool drawn = levelNo < 0 || levelNo >= count;
    TutorialLoad tutorial;
    if (levelNo == tapmode::LevelManager::kTutorialLevel && store::Data::heliPowerupTutorial() == 0)
        tutorial = loadTutorial(dir);
    addRewardedGrants(world);
    engine::Object& managerObject = world.createObject("LevelManager");
    auto& manager = managerObject.addComponent<tapmode::LevelManager>();
    manager.levelsPrefab.resize(size_t(std::max(count, 1)));
    manager.gameLinks = app::buildSettings(engine).tapModeGameLinks;
    TapLevel shown;
    shown.columns = 4;
    shown.rows = 5;
    engine::Vec3 widest; // the largest field of those built, for the helicopter's places
    if (count == 0) manager.levelProblem = dir.string() + ": no level files (level_000.json and on)";
    for (int i = 0; i < count; ++i) {
        if ((!drawn && i != levelNo) || (tutorial.level && i == levelNo)) continue;
        const TapLevelLoad load = loadTapLevelFile((dir / tapLevelFileName(i)).string());
        if (!load.ok()) {
            manager.levelProblem = load.error;
            continue;
        }
        manager.levelsPrefab[size_t(i)] = &buildTapLevelTemplate(world, *load.level, i, layers);
        widest.x = std::max(widest.x, tap_rules::halfWidth(*load.level));
        widest.z = std::max(widest.z, tap_rules::halfDepth(*load.level));
        // The camera frames the largest field it may show.
        if (load.level->columns * load.level->rows >= shown.columns * shown.rows || i == levelNo) shown = *load.level;
    }

    if (tutorial.level) {
        shown = *tutorial.level;
        widest.x = std::max(widest.x, tap_rules::halfWidth(shown));
        widest.z = std::max(widest.z, tap_rules::halfDepth(shown));
    }

    engine::Object& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 40;
    camera.background = engine::Color::hex(0xA9DCF5);

    buildTapScenery(world, shown);
    buildTapHelicopter(world, manager, widest);
    buildTapModeUi(world, manager);
    addVoiceOvers(world, VoiceSet::Tap);
    engine::Object& canvasObject = *world.find("Canvas");
    if (tutorial.level) buildTapTutorial(world, manager, *tutorial.level, tutorial.liftedPlane, layers, canvasObject);
    // Framed now, for the first frame, and again whenever the screen changes shape.
    const engine::Ref<engine::ui::Canvas> canvas = canvasObject.getComponent<engine::ui::Canvas>();
    const engine::Ref<engine::Camera> view = &camera;
    auto reframe = [&engine, canvas, view, half = tapViewHalfSize(shown)](engine::Vec2) {
        if (!canvas || !view) return;
        const float scale = canvas->scaleFactor(engine.screenSize());
        frameCamera(engine, *view.get(), half, kTapHudTop * scale, kTapHudBottom * scale);
    };
    reframe(engine.screenSize());
    cameraObject.addComponent<ReframeOnResize>().reframe = reframe;
}

} // namespace content
