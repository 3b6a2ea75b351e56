// Tap-mode planes in the game's scene: taps, turns by code, the heading snap, crashes, the world border,
// pedestrians, reactions, the material per level and the wind-back after a crash.
#include "ambient/randommove.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "tap_fixture.h"

#include <set>

namespace {

using namespace tap_test;
using engine::Vec3;
namespace rules = content::tap_rules;

TEST_F(TapScene, TapsMoveOnlyThePlaneHitAndSpendOneMoveEach) {
    play(field(3, 4, {{{0, 0}, TapHeading::North}, {{2, 0}, TapHeading::North}}, {{1, 2}}));
    ASSERT_EQ(data()->noOfMoves, 20);
    // Empty ground, and the marker: nothing moves, nothing is spent.
    tapAt(screenOf(rules::cellCentre(field(3, 4, {}), {1, 3})));
    tapAt(screenOf(world.find("Level1/Markers/Marker0")->transform().position()));
    EXPECT_EQ(data()->noOfMoves, 20);
    EXPECT_FALSE(plane(0).isMoving || plane(1).isMoving);

    const Vec3 start1 = plane(1).transform().position();
    tap(plane(0));
    EXPECT_EQ(data()->noOfMoves, 19);
    EXPECT_EQ(text("Canvas/InGame/Moves/Value"), "19");
    seconds(0.5);
    EXPECT_TRUE(plane(0).isMoving);
    EXPECT_FALSE(plane(1).isMoving);
    EXPECT_EQ(plane(1).transform().position(), start1);
}

TEST_F(TapScene, MarkersAreTransparentToTaps) {
    play(field(3, 4, {{{1, 1}, TapHeading::North}}, {{1, 3}}));
    // The marker put on the line of sight to the plane, halfway from the camera.
    const Vec3 eye = engine::Camera::main()->transform().position();
    const Vec3 aim = plane(0).transform().position() + Vec3{0, 0.5f, 0};
    world.find("Level1/Markers/Marker0")->transform().setPosition(eye + (aim - eye) * 0.5f - Vec3{0, 0.5f, 0});
    tap(plane(0));
    EXPECT_TRUE(plane(0).isMoving);
    EXPECT_EQ(data()->noOfMoves, 19);
}

TEST_F(TapScene, ATapOnAMovingPlaneSpendsAMoveAndStartsAFullMoveFromWhereItIs) {
    play(field(3, 5, {{{1, 0}, TapHeading::North}}));
    tapmode::PlaneController& p = plane(0);
    p.distance = 8;
    p.speed = 1;
    const Vec3 start = p.transform().position();
    tap(p);
    seconds(0.5);
    const Vec3 second = p.transform().position();
    tap(p);
    EXPECT_EQ(data()->noOfMoves, 18);
    EXPECT_EQ(p.activeAnimations.size(), 2u);
    seconds(0.7);
    // Past the end of the first move the second carries it on, to a full move from where it was tapped.
    EXPECT_GT(p.transform().position().z, start.z + 8.1f);
    seconds(1);
    EXPECT_NEAR(p.transform().position().z, second.z + 8, 0.2f);
}

// A plane heading north at column 1 meets a marker two cells ahead; the U-turns meet a second marker
// along row 2.
struct TurnCase {
    int code;
    bool close;
    std::vector<TapCell> markers;
    float heading;      // after the route
    int direction;      // movementDirection after the route
    int turnAfter;      // the code after the route
    TapCell passesCell; // a cell the plane's centre crosses on the last leg
};

TEST_F(TapScene, TurnCodesTurnAtMarkersAndUTurnsRearm) {
    const TurnCase cases[] = {
        {0, false, {{1, 2}}, 0, 0, 0, {1, 4}},
        {1, false, {{1, 2}}, 90, 2, 0, {3, 2}},
        {2, false, {{1, 2}}, 270, 3, 0, {0, 2}},
        {3, false, {{1, 2}, {3, 2}}, 180, 1, 0, {3, 0}},
        {4, false, {{3, 2}, {1, 2}}, 180, 1, 0, {1, 0}},
        // The second marker on the very next cell turns the plane only with a close U-turn.
        {3, true, {{1, 2}, {2, 2}}, 180, 1, 0, {2, 0}},
        {3, false, {{1, 2}, {2, 2}}, 90, 2, 1, {4, 2}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.close ? " close" : "") + " markers " + std::to_string(c.markers.size()));
        const int column = c.code == 4 ? 3 : 1;
        const TapLevel level = field(5, 6, {{{column, 0}, TapHeading::North, c.code, c.close}}, c.markers);
        play(level);
        tapmode::PlaneController& p = plane(0);
        tap(p);
        // Follow the plane until it passes the cell, then check its heading and codes.
        const Vec3 target = rules::cellCentre(level, c.passesCell);
        float nearest = 1e9f;
        for (int f = 0; f < 60 * 8 && planeObject(0); ++f) {
            frames(1);
            if (!planeObject(0)) break;
            const Vec3 at = plane(0).transform().position();
            nearest = std::min(nearest, (Vec3{at.x, 0, at.z} - target).length());
            if (nearest < 0.6f) break;
        }
        ASSERT_TRUE(planeObject(0));
        EXPECT_LT(nearest, 0.6f) << "the plane's route misses the taxiway";
        EXPECT_EQ(heading(plane(0)), c.heading);
        EXPECT_EQ(plane(0).movementDirection, c.direction);
        EXPECT_EQ(plane(0).turn, c.turnAfter);
        EXPECT_EQ(plane(0).initialValueOfTurn, c.code);
        // The arrow keeps showing the authored code.
        EXPECT_EQ(shownIndex(plane(0).turnSprites), c.code);
    }
}

TEST(TapHeadingSnap, SnapsToQuartersAndNamesTheDirection) {
    const std::pair<float, float> snaps[] = {{89.6f, 90}, {45, 0}, {135, 180}, {449.7f, 90}, {-90, 270}, {0.4f, 0}};
    for (auto [in, out] : snaps) EXPECT_EQ(tapmode::PlaneController::GetAbsoluteAngle(in), out) << in;
    const std::pair<float, int> directions[] = {{359.7f + 90, 2}, {0.4f - 90, 3}, {180, 1}, {0, 0}, {-450, 3}};
    for (auto [next, code] : directions) {
        tapmode::PlaneController p;
        p.movementDirection = -1;
        p.CheckMovementDirection(next);
        EXPECT_EQ(p.movementDirection, code) << next;
    }
}

TEST_F(TapScene, AMovingPlaneCrashesIntoAParkedOneAtAnyFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 8.0f}) {
        SCOPED_TRACE(dt);
        play(field(3, 5, {{{1, 0}, TapHeading::North}, {{1, 3}, TapHeading::East}}));
        const Vec3 parked = plane(1).transform().position();
        tap(plane(0));
        bool crashed = false;
        for (int f = 0; f < int(3 / dt) && !crashed; ++f) {
            engine.frame(dt);
            crashed = plane(0).planePath->followThePath || plane(0).planePath->isFollowing;
            // Never through the other plane, however long the frame.
            EXPECT_LT(plane(0).transform().position().z, parked.z);
        }
        EXPECT_TRUE(crashed);
        EXPECT_FALSE(plane(0).isMoving);
        EXPECT_FALSE(plane(0).triggerEnable);
        EXPECT_FALSE(plane(1).isMoving);
        EXPECT_EQ(plane(1).transform().position(), parked);
        EXPECT_GE(shownIndex(plane(0).emojiArray), 0);
        EXPECT_LE(shownIndex(plane(0).emojiArray), 2);
        EXPECT_EQ(shownIndex(plane(1).emojiArray), -1);
    }
}

TEST_F(TapScene, TwoMovingPlanesBothCrashAndAPlaneThatMovedOnceStaysMoving) {
    auto crashed = [this](int i) { return plane(i).planePath->followThePath || plane(i).planePath->isFollowing; };
    auto untilCrash = [&](int i) {
        for (int f = 0; f < 180 && !crashed(i); ++f) frames(1);
        return crashed(i);
    };
    // Two planes driving at each other along row 1.
    play(field(5, 3, {{{0, 1}, TapHeading::East}, {{4, 1}, TapHeading::West}}));
    tap(plane(0));
    tap(plane(1));
    ASSERT_TRUE(untilCrash(0));
    EXPECT_TRUE(crashed(1));

    // A short move that ends on the field: the plane rests but still counts as moving, so a plane driven
    // into it crashes both.
    const TapLevel level = field(4, 5, {{{1, 0}, TapHeading::North}, {{0, 1}, TapHeading::East}});
    play(level);
    plane(0).distance = 4;
    plane(0).speed = 0.5f;
    tap(plane(0));
    seconds(1);
    EXPECT_TRUE(plane(0).isMoving);
    EXPECT_NEAR(plane(0).transform().position().z, rules::cellCentre(level, {1, 1}).z, 0.01f);
    tap(plane(1));
    ASSERT_TRUE(untilCrash(1));
    EXPECT_TRUE(crashed(0));
}

TEST_F(TapScene, APedestrianLosesTheLevelEvenTouchingAParkedPlane) {
    TapLevel level = field(4, 4, {{{1, 1}, TapHeading::North}});
    level.pedestrians.push_back({{3, 0}, {3, 3}, 2.0f});
    play(level);
    EXPECT_FALSE(shown("Canvas/LosePanel"));
    engine::Object* walker = world.find("Level1/Pedestrians/Pedestrian0");
    ASSERT_NE(walker, nullptr);
    walker->getComponent<Game::randommove>()->onn = false;
    walker->transform().setPosition(plane(0).transform().position() + Vec3{1.0f, 0, 0});
    frames(2);
    EXPECT_TRUE(shown("Canvas/LosePanel"));
    EXPECT_FALSE(plane(0).isMoving);
}

TEST_F(TapScene, AnExitShowsAReactionThenCountsAndRemovesThePlane) {
    play(field(3, 3, {{{1, 1}, TapHeading::East}, {{0, 0}, TapHeading::West}}));
    seconds(2); // the level data is read 2 s after the start
    ASSERT_EQ(manager().totalPlanes, 2);
    tap(plane(1));
    // Leaves at once over the west side: the border is one cell out.
    int reaction = -1;
    for (int f = 0; f < 120 && reaction < 0; ++f) {
        frames(1);
        reaction = shownIndex(plane(1).emojiArray);
    }
    EXPECT_GE(reaction, 4);
    EXPECT_LE(reaction, 6);
    seconds(1.9);
    ASSERT_NE(planeObject(1), nullptr);
    seconds(0.2);
    EXPECT_EQ(planeObject(1), nullptr);
    EXPECT_EQ(manager().totalPlanes, 1);
    EXPECT_FALSE(shown("Canvas/WinPanel"));
}

TEST_F(TapScene, CrashReactionsAreDrawnFromTheFirstThreeAndHiddenTwoSecondsLater) {
    std::set<int> drawn;
    for (int seed = 1; seed <= 12; ++seed) {
        engine.random().reseed(uint64_t(seed));
        // A long drive, so the wind-back outlasts the reaction.
        play(field(3, 6, {{{1, 0}, TapHeading::North}, {{1, 4}, TapHeading::East}}));
        engine::Object* original = planeObject(0);
        tap(plane(0));
        int shownAt = -1;
        for (int f = 0; f < 180 && shownAt < 0; ++f) {
            frames(1);
            shownAt = shownIndex(plane(0).emojiArray);
        }
        ASSERT_GE(shownAt, 0);
        ASSERT_LE(shownAt, 2);
        drawn.insert(shownAt);
        seconds(1.95);
        ASSERT_EQ(planeObject(0), original);
        EXPECT_EQ(shownIndex(plane(0).emojiArray), shownAt);
        seconds(0.1);
        ASSERT_EQ(planeObject(0), original);
        EXPECT_EQ(shownIndex(plane(0).emojiArray), -1);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(TapScene, TheBodyMaterialFollowsTheLevel) {
    play(field(3, 3, {{{1, 1}, TapHeading::North}}));
    tapmode::PlaneController& p = plane(0);
    const std::pair<int, int> fixed[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 0}, {49, 1}};
    for (auto [level, index] : fixed) {
        const engine::Material* m = p.GetMaterial(level);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, p.materials[size_t(index)].name) << level;
    }
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(p.GetMaterial(50)->name);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(logs.contains("This is not a valid level"));
}

TEST_F(TapScene, ThePlaneStartsWithTheMaterialOfItsLevel) {
    play(field(3, 3, {{{1, 1}, TapHeading::North}}), 4);
    EXPECT_EQ(plane(0).object().getComponent<engine::MeshRenderer>()->material.name, plane(0).materials[1].name);
}

TEST_F(TapScene, ACrashedPlaneIsWoundBackAndReplacedOnItsStand) {
    // It turns right at the marker and runs into the plane on row 2.
    const TapLevel level = field(3, 4, {{{0, 0}, TapHeading::North, 1}, {{2, 2}, TapHeading::East}}, {{0, 2}});
    play(level);
    const Vec3 start = plane(0).transform().position();
    engine::Object* original = planeObject(0);
    tap(plane(0));
    for (int f = 0; f < 600 && !plane(0).planePath->followThePath; ++f) frames(1);
    ASSERT_TRUE(plane(0).planePath->followThePath);
    EXPECT_EQ(plane(0).turn, 0);
    const int recorded = int(plane(0).planePath->positions.size());
    ASSERT_GT(recorded, 10);
    // About two frames for each recorded frame of motion, then the copy stands where the plane started.
    int back = 0;
    while (planeObject(0) == original && back < 4 * recorded) {
        frames(1);
        ++back;
    }
    EXPECT_NEAR(back, 2 * recorded, recorded / 5 + 3);
    ASSERT_NE(planeObject(0), nullptr);
    tapmode::PlaneController& copy = plane(0);
    EXPECT_EQ(copy.transform().position(), start);
    EXPECT_EQ(heading(copy), 0);
    EXPECT_EQ(copy.turn, 1);
    EXPECT_EQ(shownIndex(copy.turnSprites), 1);
    EXPECT_FALSE(copy.isMoving);
    EXPECT_TRUE(copy.triggerEnable);
    EXPECT_TRUE(copy.planePath->positions.empty());
    // Under the level's planes, and in its list once rebuilt; the count is the same.
    EXPECT_EQ(copy.object().transform().parent(), &data()->planesParent->transform());
    data()->RemakePlaneArray();
    EXPECT_EQ(data()->planesInLevel.size(), 2u);
    // It plays again: a second crash winds it back to the same place.
    tap(copy);
    seconds(0.2);
    EXPECT_TRUE(plane(0).isMoving);
}

TEST_F(TapScene, APlaneThatNeverMovedIsReplacedAtOnce) {
    play(field(3, 3, {{{1, 1}, TapHeading::South, 2}}));
    engine::Object* original = planeObject(0);
    const Vec3 start = original->transform().position();
    plane(0).planePath->followThePath = true;
    frames(2);
    ASSERT_NE(planeObject(0), nullptr);
    EXPECT_NE(planeObject(0), original);
    EXPECT_EQ(plane(0).transform().position(), start);
    EXPECT_EQ(plane(0).turn, 2);
}

} // namespace
