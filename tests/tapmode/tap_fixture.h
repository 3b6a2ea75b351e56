// The game's tap scene on levels of a test's own (written to a folder mounted over the shipped tap
// levels), with taps on planes as a player's pointer makes them.
#pragma once

#include "content/scene_list.h"
#include "levels/tap/level.h"
#include "levels/tap/rules.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_scenes.h"
#include "support/temp_dir.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace tap_test {

using content::TapCell;
using content::TapHeading;
using content::TapLevel;
using content::TapPlane;

// A test's levels go as files into a temporary folder, play() opens the tap scene on them, and the
// helpers then find the planes by object path and touch them where the camera projects them. The
// lookups go through the LevelManager of the open scene, so play() comes first, and objects found
// before another play() must be looked up again.
struct TapScene : support::GameScenesTest {
    support::TempDir levels;
    engine::World& world = engine.world();

    TapScene() { engine.mountAssets("levels/tap", levels.path()); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a scene can read it.
    void write(int index, const TapLevel& level) {
        std::ofstream(levels / content::tapLevelFileName(index)) << content::writeTapLevel(level);
    }
    void writeText(int index, const std::string& text) { std::ofstream(levels / content::tapLevelFileName(index)) << text; }
    // Writes the level as index 0 and plays it.
    void play(const TapLevel& level, int levelNo = 0) {
        // Every index up to levelNo gets the same level: levelNo 1 writes files 0 and 1. No file
        // is written at or past kTemplateCount.
        for (int i = 0; i <= levelNo && i < content::tap_limits::kTemplateCount; ++i) write(i, level);
        store->setInt("levelNo", levelNo);
        open(content::kTapModeIndex);
        frames(2);
    }

    // Object names count levels from 1 and spawnedIndex() from 0, so index 1 searches under
    // "Level2/Planes".
    engine::Object* planeObject(int i) {
        return world.find("Level" + std::to_string(spawnedIndex() + 1) + "/Planes/Plane" + std::to_string(i));
    }
    // Throws when the plane is absent, which ends the test with the plane's number instead of a
    // null dereference.
    tapmode::PlaneController& plane(int i) {
        engine::Object* o = planeObject(i);
        if (!o) throw std::runtime_error("no plane " + std::to_string(i));
        return *o->getComponent<tapmode::PlaneController>();
    }
    tapmode::LevelManager& manager() { return *tapmode::LevelManager::instance.get(); }
    tapmode::LevelsData* data() { return tapmode::LevelsData::instance.get(); }
    // Gives 0 when there is no manager or no spawned level.
    int spawnedIndex() {
        tapmode::LevelManager* m = tapmode::LevelManager::instance.get();
        engine::Object* level = m ? m->spawnedLevel.get() : nullptr;
        if (!level) return 0;
        // Skips the five letters of "Level"; stoi stops at the first non-digit, so "Level2(Clone)"
        // reads as 2 and gives index 1.
        return std::stoi(level->name().substr(5)) - 1; // "LevelN(Clone)" or "LevelN"
    }

    engine::Vec2 screenOf(engine::Vec3 point) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(point);
        return {s.x, s.y};
    }
    // Pointer down and up at a screen point, one frame each.
    void tapAt(engine::Vec2 point) {
        // Press and release get a frame each, so the game meets them as two separate steps.
        engine.input().pushTouch(0, engine::TouchPhase::Began, point);
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Ended, point);
        frames(1);
    }
    // The position is projected at the call, so a moving plane is tapped where it is now.
    void tap(const tapmode::PlaneController& p) { tapAt(screenOf(p.transform().position() + engine::Vec3{0, 0.5f, 0})); }

    // Where an interface element lies on the screen, in pixels.
    engine::ui::Rect screenRect(engine::Object& o) {
        std::vector<engine::Object*> chain;
        engine::Object* p = &o;
        // Climbs to the nearest canvas, noting each element passed; all of them need a
        // RectTransform.
        while (p && !p->getComponent<engine::ui::Canvas>()) {
            chain.push_back(p);
            p = p->transform().parent() ? &p->transform().parent()->object() : nullptr;
        }
        if (!p) return {};
        engine::ui::Placement placed = p->getComponent<engine::ui::Canvas>()->placement(engine.screenSize());
        // Outermost first, because each element is placed within its parent's placement.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            placed = (*it)->getComponent<engine::ui::RectTransform>()->placeIn(placed);
        return placed.screen();
    }

    // Whole degrees from 0 to 359: -90 becomes 270, and 359.7 rounds to 360 and so becomes 0.
    static float heading(const tapmode::PlaneController& p) {
        float y = std::fmod(p.transform().eulerAngles().y, 360.0f);
        if (y < 0) y += 360;
        return std::round(y) == 360 ? 0 : std::round(y);
    }
    // The index of the single active entry, -1 when none is active and -2 when several are. Null
    // references are skipped.
    static int shownIndex(const std::vector<engine::ObjectRef>& list) {
        int shown = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
};

// A field of columns x rows with the given planes and markers and a generous move limit.
inline TapLevel field(int columns, int rows, std::vector<TapPlane> planes, std::vector<TapCell> markers = {}, int moves = 20) {
    TapLevel l;
    l.columns = columns;
    l.rows = rows;
    l.moves = moves;
    l.planes = std::move(planes);
    l.markers = std::move(markers);
    return l;
}

} // namespace tap_test
