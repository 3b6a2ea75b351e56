// The power-ups as the swipe scene builds them: the hammer's swing blows a plane apart within the
// second it still lives, and the shipped hurdles sink before they leave and stand again when back.
#include "content/scene_list.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_renderer.h"
#include "support/game_scenes.h"

namespace {

struct PowerUpScene : support::GameScenesTest {
    // The index counts from 0 but the level objects from 1: index 0 is played under Level1, index
    // 5 under Level6.
    void openLevel(int index) {
        store->setInt("CurrentLevel", index);
        open(content::kGamePlayIndex);
        frames(2);
    }
    // Press and release go into separate frames, so the game sees a finger go down and then lift.
    // The point comes from the main camera, so the scene must have one and the target must be in
    // its view.
    void tapOn(const std::string& path) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(at(path).transform().position());
        engine.input().pushTouch(0, engine::TouchPhase::Began, {s.x, s.y});
        frames(1);
        engine.input().pushTouch(0, engine::TouchPhase::Ended, {s.x, s.y});
        frames(1);
    }
    int shownMeshes(engine::Object& o) {
        int n = 0;
        for (engine::MeshRenderer* r : o.getComponentsInChildren<engine::MeshRenderer>()) n += r->visible();
        return n;
    }
};

} // namespace

TEST_F(PowerUpScene, TheHammerBlowsThePlaneApartAndBurstsBeforeThePlaneIsRemoved) {
    openLevel(0);
    press("Canvas/InGame/Hammer");
    press("Canvas/UseHammerPower/Box/Use");
    // Kept as a reference that can be asked whether its object still lives, because the plane is
    // destroyed before the last check.
    const engine::ObjectRef plane = &at("Level1/Lot/Car0");
    EXPECT_GT(shownMeshes(*plane), 0);
    EXPECT_FALSE(at("Level1/Lot/Car0/BackTrail1").activeSelf()) << "no trail set without ParticleUnlocked";
    tapOn("Level1/Lot/Car0");
    // The default of -1 tells a count that was never stored from a stored zero.
    EXPECT_EQ(store->getInt("totalCarsDestroyed", -1), 1);
    // At 0.9 seconds the plane still exists but shows no mesh and the burst is out; at 1.1 it is
    // gone.
    seconds(0.9);
    ASSERT_TRUE(plane.alive());
    EXPECT_EQ(shownMeshes(*plane), 0);
    EXPECT_NE(engine.world().find("SmashBurst"), nullptr);
    seconds(0.2);
    EXPECT_FALSE(plane.alive());
}

TEST_F(PowerUpScene, AShippedHurdleSinksLeavesAndComesBackStanding) {
    openLevel(5);
    engine::Object& hurdle = at("Level6/Lot/Hurdle0");
    press("Canvas/InGame/Hurdles");
    seconds(0.5);
    EXPECT_LT(hurdle.transform().localScale().y, 0.8f);
    seconds(0.55);
    EXPECT_FALSE(hurdle.activeSelf());
    seconds(5);
    EXPECT_TRUE(hurdle.activeSelf());
    EXPECT_EQ(hurdle.transform().localScale(), engine::Vec3::one());
    EXPECT_FALSE(hurdle.getComponent<engine::Animator>()->enabled());
}
