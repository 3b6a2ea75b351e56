// Levels played in the game as the solver solves them: each shortest solution, swiped move by move, must
// win the level (a boss level within its budget), so the game's pieces slide and stop as the level
// tool's rule says. The hand-made levels and the busiest one are played here; every shipped level
// passes, but all two hundred take minutes.
#include "content/scene_list.h"
#include "content/swipe_solver.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "swipe/movable.h"
#include "swipe_fixture.h"

#include <string>

namespace {

struct LevelReplay : swipe_test::SwipeFixture {
    LevelReplay() {
        engine.setAssetsDirectory(HX_SOURCE_ASSETS);
        content::registerScenes(engine);
    }
    engine::Object* piece(int level, int i) {
        return world.find("Level" + std::to_string(level + 1) + "/Lot/Car" + std::to_string(i));
    }
    // Nothing of the level moves on the lot any more (pieces on the road may still ride).
    bool atRest(int level, int pieces) {
        auto& tweens = engine.system<engine::TweenSystem>();
        for (int i = 0; i < pieces; ++i) {
            engine::Object* p = piece(level, i);
            if (!p) continue;
            if (p->getComponent<Game::Movable>()->enabled() || tweens.isTweening(p->transform())) return false;
        }
        return true;
    }
    void swipe(engine::Object& p, content::SwipeDirection direction) {
        engine::Vec3 along = p.transform().forward() * (direction == content::SwipeDirection::Forward ? 1.0f : -1.0f);
        // Touched in the middle of its sensor, as a player touches the plane they see.
        const engine::physics::Aabb box = p.getComponent<engine::BoxCollider>()->bounds();
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint((box.min + box.max) * 0.5f);
        const engine::Vec2 at{s.x, s.y};
        const engine::Vec2 delta{along.x * 60, along.z * 60};
        // The game picks under the point where it sees the slide, so the slide ends on the piece.
        engine.input().pushTouch(0, engine::TouchPhase::Began, at - delta);
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Moved, at);
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Ended, at);
        frames(1);
    }
};

} // namespace

TEST_F(LevelReplay, HandMadeLevelsAndTheBusiestAreWonByTheirShortestSolutions) {
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 49}) {
        auto load = content::loadSwipeLevelFile(std::string(HX_SOURCE_ASSETS) + "/levels/swipe/" +
                                                content::swipeLevelFileName(index));
        ASSERT_TRUE(load.ok()) << load.error;
        content::SolveResult solved = content::solveSwipeLevel(*load.level);
        ASSERT_EQ(solved.status, content::SolveStatus::Solved) << "level " << index;
        store->setInt("CurrentLevel", index);
        store->setInt("newLevelReward", 0);
        engine.scenes().loadNow(content::kGamePlayIndex);
        frames(2);
        const int pieces = int(load.level->pieces.size());
        for (const content::SwipeMove& move : solved.moves) {
            engine::Object* p = piece(index, move.piece);
            ASSERT_TRUE(p) << "level " << index << ": piece " << move.piece << " is gone before its move";
            swipe(*p, move.direction);
            for (int f = 0; f < 600 && !atRest(index, pieces); ++f) frames(1);
            frames(6);
        }
        seconds(12.0f); // the last pieces ride to the finish; the reward comes 2 s after the win
        EXPECT_EQ(stored("LevelCompletedd"), 0) << "level " << index;
        EXPECT_GT(stored("newLevelReward"), 0) << "level " << index << " was not won";
        EXPECT_FALSE(world.find("Canvas/LevelFail")->activeInHierarchy()) << "level " << index;
    }
}
