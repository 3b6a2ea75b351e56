// Every hand-made tap level is won in the game by tapping its planes in the order written here, each
// once the one before has left: no plane crashes, none meets a pedestrian, and the moves suffice.
#include "support/game_scenes.h"
#include "tapmode/level_manager.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/core/world.h"

#include <string>
#include <vector>

namespace {

struct ShippedTapLevels : support::GameScenesTest {};

TEST_F(ShippedTapLevels, AreWonByTheirTapOrder) {
    const std::vector<std::vector<int>> orders = {
        {0}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {0, 1, 2, 3}, {2, 1, 0, 3, 4}, {2, 1, 6, 0, 5, 4, 3, 7},
    };
    for (size_t level = 0; level < orders.size(); ++level) {
        SCOPED_TRACE("tap level " + std::to_string(level + 1));
        store->setInt("levelNo", int(level));
        store->setInt("heliPowerupTutorial", 1); // level 2's own file, not the helicopter lesson
        open(3);
        frames(2);
        const std::string planes = "Level" + std::to_string(level + 1) + "/Planes/Plane";
        for (int i : orders[level]) {
            SCOPED_TRACE("plane " + std::to_string(i));
            engine::Object* o = engine.world().find(planes + std::to_string(i));
            ASSERT_NE(o, nullptr);
            const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(o->transform().position() + engine::Vec3{0, 0.5f, 0});
            engine.input().pushTouch(0, engine::TouchPhase::Began, {s.x, s.y});
            frames(1);
            engine.input().pushTouch(0, engine::TouchPhase::Ended, {s.x, s.y});
            const engine::ObjectRef tapped = o;
            ASSERT_TRUE(o->getComponent<tapmode::PlaneController>()->isMoving);
            for (int f = 0; f < 60 * 20 && tapped; ++f) {
                frames(1);
                if (tapped) {
                    ASSERT_FALSE(tapped->getComponent<tapmode::PathRecorder>()->followThePath) << "crashed";
                }
            }
            ASSERT_FALSE(tapped) << "still on the field";
            ASSERT_FALSE(shown("Canvas/LosePanel"));
        }
        EXPECT_TRUE(shown("Canvas/WinPanel"));
    }
}

} // namespace
