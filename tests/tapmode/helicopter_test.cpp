// The helicopter power-up in the game's tap scene: the flight and its hover point, the pick-up of a
// plane where it stands, the carried plane counted at the border (the level won), taps on ground
// while armed, a lift that cannot start, and the places on every shipped level.
#include "content/tap_helicopter.h"
#include "tap_fixture.h"
#include "tapmode/helicopter_powerup_handler.h"

namespace {

using namespace tap_test;

struct Helicopter : TapScene {
    Helicopter() {
        store->setInt("heliPowerupTutorial", 1);
        store->setInt("heliPowerup", 2);
    }
    tapmode::HelicopterPowerupHandler* flying() {
        engine::Object* o = world.find("Helicopter");
        return o ? o->getComponent<tapmode::HelicopterPowerupHandler>() : nullptr;
    }
    void lift(tapmode::PlaneController& p) {
        press("Canvas/InGame/Helicopter");
        tap(p);
    }
};

// Plane 0 faces plane 1 across the field: tapped, it would crash. Lifted out, plane 1 drives off and
// the level is won with one move.
TapLevel blocked() {
    return field(3, 4, {{{1, 0}, TapHeading::North}, {{1, 3}, TapHeading::South}}, {}, 2);
}

TEST_F(Helicopter, LiftsTheBlockingPlaneAcrossTheBorderAndTheLevelIsWon) {
    play(blocked());
    const engine::ObjectRef blocker = planeObject(1);
    const engine::Vec3 parked = plane(1).transform().position();
    const engine::Quat facing = plane(1).transform().rotation();
    lift(plane(1));
    EXPECT_EQ(store->getInt("heliPowerup", 0), 1);
    EXPECT_EQ(data()->noOfMoves, 2) << "a lift spends no move";
    tapmode::HelicopterPowerupHandler* heli = flying();
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(heli->target.get(), blocker.get());
    EXPECT_NEAR(heli->targetPosition.y, parked.y + 1, 1e-5f);
    EXPECT_NEAR(heli->targetPosition.x, parked.x, 1e-5f);
    EXPECT_NEAR(heli->targetPosition.z, parked.z, 1e-5f);
    // The approach takes 5 seconds; the plane waits where it is.
    seconds(4.8f);
    ASSERT_TRUE(blocker);
    EXPECT_NE(blocker->transform().parent(), &heli->transform());
    for (int f = 0; f < 60 && blocker->transform().parent() != &heli->transform(); ++f) frames(1);
    // Picked up keeping its world pose.
    engine::Object* carried = heli->target.get();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->transform().parent(), &heli->transform());
    EXPECT_LT((carried->transform().position() - parked).length(), 1e-3f);
    EXPECT_GT(dot(carried->transform().rotation(), facing) * dot(carried->transform().rotation(), facing), 0.9999f);
    const int before = manager().totalPlanes;
    seconds(1 + 5 + 2.5f);
    EXPECT_FALSE(heli->target) << "counted at the border and gone";
    EXPECT_EQ(manager().totalPlanes, before - 1);
    EXPECT_FALSE(shown("Canvas/WinPanel"));
    tap(plane(0));
    seconds(6);
    EXPECT_TRUE(shown("Canvas/WinPanel"));
    EXPECT_FALSE(shown("Canvas/LosePanel"));
}

TEST_F(Helicopter, TappingGroundKeepsTheLiftArmedAndSpent) {
    play(blocked());
    press("Canvas/InGame/Helicopter");
    tapAt(screenOf(content::tap_rules::cellCentre(blocked(), {2, 1})));
    EXPECT_TRUE(manager().isHelicopterPowerup);
    EXPECT_EQ(store->getInt("heliPowerup", 0), 1);
    EXPECT_EQ(flying(), nullptr);
    tap(plane(0));
    EXPECT_FALSE(manager().isHelicopterPowerup);
    EXPECT_NE(flying(), nullptr);
    EXPECT_FALSE(plane(0).isMoving);
}

TEST_F(Helicopter, WithNoneLeftTheButtonArmsNothingAndTheAdvertIsOffered) {
    store->setInt("heliPowerup", 0);
    play(blocked());
    EXPECT_TRUE(shown("Canvas/InGame/HelicopterAd"));
    manager().OnPressHelicopterPowerup();
    EXPECT_FALSE(manager().isHelicopterPowerup);
    EXPECT_EQ(store->getInt("heliPowerup", -1), 0);
}

// A lift that cannot start still spends the helicopter and keeps the plane from taps.
TEST_F(Helicopter, APlaneChosenForAFailedLiftNoLongerMoves) {
    for (const char* missing : {"template", "spawn"}) {
        SCOPED_TRACE(missing);
        play(blocked());
        if (std::string(missing) == "template") manager().helicopterPrefab = nullptr;
        else manager().helicopterSpawnpoint = nullptr;
        lift(plane(0));
        EXPECT_TRUE(plane(0).planePowerupActive);
        EXPECT_EQ(flying(), nullptr);
        tap(plane(0));
        EXPECT_FALSE(plane(0).isMoving);
        EXPECT_EQ(data()->noOfMoves, 2);
    }
}

// A plane still driving when the helicopter arrives is taken where it has got to, not pulled back,
// and its own move no longer drags it under the helicopter.
TEST_F(Helicopter, APlaneStillMovingIsTakenWhereItIs) {
    // Slowed down, the tapped plane is still on the field when the helicopter arrives.
    play(field(3, 10, {{{1, 0}, TapHeading::North}, {{0, 9}, TapHeading::South}}, {}, 5));
    plane(0).speed = 60;
    tap(plane(0));
    ASSERT_TRUE(plane(0).isMoving);
    lift(plane(0));
    tapmode::HelicopterPowerupHandler* heli = flying();
    ASSERT_NE(heli, nullptr);
    const engine::Vec3 hover = heli->targetPosition;
    seconds(4.9f);
    engine::Object* p = heli->target.get();
    ASSERT_NE(p, nullptr) << "left before the pick-up";
    seconds(0.2f);
    ASSERT_EQ(p->transform().parent(), &heli->transform());
    EXPECT_GT(p->transform().position().z - hover.z, 1.0f) << "it drove on during the approach";
    const engine::Vec3 offset = p->transform().localPosition();
    seconds(0.5f);
    EXPECT_LT((p->transform().localPosition() - offset).length(), 1e-4f) << "its own moves drag it";
}

struct ShippedHelicopter : support::GameScenesTest {};

// On every shipped level both places lie outside the border's outer faces, and the carried plane hangs
// low enough at the end to meet the border's volumes on its way out.
TEST_F(ShippedHelicopter, EveryCarryCrossesTheBorder) {
    namespace rules = content::tap_rules;
    store->setInt("heliPowerupTutorial", 1);
    for (int level = 0; level < 50; ++level) {
        SCOPED_TRACE("tap level " + std::to_string(level + 1));
        store->setInt("levelNo", level);
        open(content::kTapModeIndex);
        frames(1);
        tapmode::LevelManager& m = *tapmode::LevelManager::instance.get();
        const std::string border = "Level" + std::to_string(level + 1) + "/Border/Border";
        engine::Object* east = engine.world().find(border + "East");
        engine::Object* north = engine.world().find(border + "North");
        ASSERT_TRUE(east && north && m.helicopterEndPoint && m.helicopterSpawnpoint);
        const float outerX = east->transform().position().x + rules::kBorderThickness / 2;
        const float outerZ = north->transform().position().z + rules::kBorderThickness / 2;
        for (engine::Object* place : {m.helicopterEndPoint.get(), m.helicopterSpawnpoint.get()}) {
            const engine::Vec3 p = place->transform().position();
            EXPECT_TRUE(std::abs(p.x) > outerX || std::abs(p.z) > outerZ) << place->name();
        }
        EXPECT_LT(m.helicopterEndPoint->transform().position().y - tapmode::HelicopterPowerupHandler::kHoverHeight, 1.0f);
    }
}

} // namespace
