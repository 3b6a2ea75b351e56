// The tap mode's hint in the game's scene: probes that get out light their plane, probes stopped by a
// parked plane or at the end of their moves do not, the U-turn probe, probes that leave the real game
// alone, a plane that moves during the hint, the hint used twice, and every shipped level against the
// solver's planes that can leave at the start.
#include "ambient/randommove.h"
#include "levels/tap/solver.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"
#include "tap_fixture.h"
#include "tapmode/plane_hint_controller.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace {

using namespace tap_test;
using engine::Vec3;
namespace rules = content::tap_rules;

struct Hint : TapScene {
    static tapmode::PlaneHintController& probe(tapmode::PlaneController& p) {
        return *p.hintTesting->getComponent<tapmode::PlaneHintController>();
    }
    bool glows(int i) { return plane(i).hintGlow->activeSelf(); }
    std::set<int> lit() {
        std::set<int> out;
        for (int i = 0; i < 24; ++i)
            if (planeObject(i) && glows(i)) out.insert(i);
        return out;
    }
    // Presses the hint and runs frames until it is over; the seconds it took.
    float useHint() {
        press("Canvas/InGame/Hint");
        EXPECT_TRUE(manager().analyzingHints());
        int f = 0;
        for (; f < 60 * 4 && manager().analyzingHints(); ++f) frames(1);
        EXPECT_FALSE(manager().analyzingHints());
        return float(f) / 60.0f;
    }
    // Every probe hidden under its plane, where the plane stands, with the plane's authored code.
    void expectProbesBack() {
        for (int i = 0; i < 24; ++i) {
            if (!planeObject(i)) continue;
            SCOPED_TRACE("probe of plane " + std::to_string(i));
            tapmode::PlaneHintController& h = probe(plane(i));
            EXPECT_FALSE(h.object().activeSelf());
            EXPECT_EQ(h.object().transform().parent(), &plane(i).transform());
            EXPECT_LT((h.transform().position() - plane(i).transform().position()).length(), 1e-4f);
            EXPECT_EQ(h.turn, plane(i).initialValueOfTurn);
            EXPECT_TRUE(h.triggerEnable);
            EXPECT_FALSE(engine.system<engine::TweenSystem>().isTweening(h.transform()));
        }
    }
};

// Plane 0 faces plane 1 parked across its way; plane 1 drives off east; plane 2's probe is given moves
// too short to reach the border.
TapLevel lot() {
    return field(3, 5, {{{1, 0}, TapHeading::North}, {{1, 3}, TapHeading::East}, {{0, 1}, TapHeading::West}});
}

TEST_F(Hint, LightsOnlyThePlanesWhoseProbeGetsOutAndPutsEveryProbeBack) {
    play(lot());
    probe(plane(2)).distance = 1;
    const Vec3 parked[] = {plane(0).transform().position(), plane(1).transform().position(), plane(2).transform().position()};
    press("Canvas/InGame/Hint");
    // Nothing is decided in the frame of the press: the probes run over the frames that follow.
    EXPECT_TRUE(manager().analyzingHints());
    EXPECT_TRUE(probe(plane(0)).object().activeSelf());
    EXPECT_TRUE(lit().empty());
    // Plane 1's glow lights when its probe reaches the border, before the others are decided.
    int f = 0;
    while (!glows(1) && f < 120) frames(1), ++f;
    EXPECT_TRUE(glows(1));
    EXPECT_TRUE(manager().analyzingHints()) << "the short probe still runs";
    for (; f < 240 && manager().analyzingHints(); ++f) frames(1);
    EXPECT_FALSE(manager().analyzingHints());
    EXPECT_EQ(lit(), std::set<int>{1});
    EXPECT_TRUE(logs.contains("hint: 1 of 3 planes can leave"));
    expectProbesBack();
    // The real planes were never touched: no move spent, none moved, crashed or left.
    EXPECT_EQ(data()->noOfMoves, 20);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plane(i).transform().position(), parked[i]);
        EXPECT_FALSE(plane(i).isMoving);
        EXPECT_FALSE(plane(i).planePath->followThePath);
        EXPECT_EQ(shownIndex(plane(i).emojiArray), -1);
    }
    seconds(2.5);
    EXPECT_EQ(manager().totalPlanes, 3);
}

TEST_F(Hint, TheUTurnProbeTurnsRightTwiceRearmedHalfASecondAfterEachTurn) {
    // Code 3 facing north meets markers on two neighbouring cells of row 2. A close U-turn comes back
    // south along column 2, where plane 1 may stand; any other plane passes the second marker unarmed
    // (it is met within a second of the first turn) and leaves east, and so does its probe.
    struct Case {
        bool close, blocked;
        size_t turns;
        int direction;
        bool lit;
    };
    const Case cases[] = {{true, false, 2, 1, true}, {true, true, 2, 1, false}, {false, true, 1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.close ? "close" : "wide") + (c.blocked ? ", blocked on the way back" : ""));
        std::vector<TapPlane> planes{{{1, 0}, TapHeading::North, 3, c.close}};
        planes.push_back(c.blocked ? TapPlane{{2, 0}, TapHeading::East} : TapPlane{{0, 4}, TapHeading::West});
        play(field(4, 5, planes, {{1, 2}, {2, 2}}));
        tapmode::PlaneHintController& h = probe(plane(0));
        press("Canvas/InGame/Hint");
        // Code 3 becomes 1 at the first turn and 0 at the second.
        std::vector<double> turnedAt;
        int turnSeen = h.turn;
        int direction = -1;
        for (int f = 0; f < 240 && h.object().activeSelf(); ++f) {
            frames(1);
            if (!h.object().activeSelf()) break;
            direction = h.movementDirection;
            if (h.turn != turnSeen) {
                turnSeen = h.turn;
                turnedAt.push_back(engine.time().time);
            }
        }
        ASSERT_EQ(turnedAt.size(), c.turns);
        EXPECT_EQ(direction, c.direction);
        // The second marker is met 2 units into the leg that begins half a second after the first
        // turn: only a probe re-armed by then takes it.
        if (c.turns == 2) {
            EXPECT_GE(turnedAt[1] - turnedAt[0], 0.49);
            EXPECT_LE(turnedAt[1] - turnedAt[0], 0.6);
        }
        for (int f = 0; f < 240 && manager().analyzingHints(); ++f) frames(1);
        EXPECT_EQ(glows(0), c.lit);
        EXPECT_TRUE(glows(1));
        expectProbesBack();
        EXPECT_EQ(probe(plane(0)).turn, 3);
    }
}

TEST_F(Hint, ProbesLeaveTheRealGameAlone) {
    // Plane 0 is on its way north when the hint is pressed; plane 1's probe crashes into plane 2;
    // plane 3's probe drives out past a pedestrian standing on its way.
    TapLevel level = field(5, 6, {{{0, 0}, TapHeading::North}, {{2, 0}, TapHeading::North}, {{2, 3}, TapHeading::East},
                                  {{4, 1}, TapHeading::North}});
    level.pedestrians.push_back({{3, 5}, {4, 5}, 2.0f});
    play(level);
    seconds(2);
    ASSERT_EQ(manager().totalPlanes, 4);
    engine::Object* walker = world.find("Level1/Pedestrians/Pedestrian0");
    walker->getComponent<Game::randommove>()->onn = false;
    walker->transform().setPosition(rules::cellCentre(level, {4, 4}));
    tap(plane(0));
    seconds(0.3);
    const Vec3 rolling = plane(0).transform().position();
    const float took = useHint();
    EXPECT_EQ(lit(), (std::set<int>{2, 3}));
    // The probe's crash stopped its own run only: plane 0 rolled on at its speed, plane 2 never reacted.
    EXPECT_GT(plane(0).transform().position().z, rolling.z + 0.9f * rules::kTaxiSpeed * took);
    EXPECT_FALSE(plane(0).planePath->followThePath);
    EXPECT_FALSE(plane(2).isMoving);
    EXPECT_EQ(shownIndex(plane(2).emojiArray), -1);
    EXPECT_FALSE(shown("Canvas/LosePanel")) << "a probe is not a plane meeting a pedestrian";
    // Only plane 0 leaves; the probes that reached the border were never counted.
    seconds(6);
    EXPECT_EQ(planeObject(0), nullptr);
    EXPECT_EQ(manager().totalPlanes, 3);
    EXPECT_FALSE(shown("Canvas/WinPanel"));
    EXPECT_EQ(data()->noOfMoves, 19);
}

TEST_F(Hint, APlaneThatMovesDuringTheHintGetsNoGlowAndTheHintWorksAgain) {
    play(lot());
    press("Canvas/InGame/Hint");
    press("Canvas/InGame/Hint"); // ignored while the first runs
    // Plane 0 sets off before its verdict (and crashes into plane 1).
    engine::Object* original = planeObject(0);
    tap(plane(0));
    for (int f = 0; f < 240 && manager().analyzingHints(); ++f) frames(1);
    EXPECT_EQ(lit(), (std::set<int>{1, 2}));
    EXPECT_TRUE(logs.contains("hint: 2 of 3 planes can leave"));
    // Wound back, it is replaced by a copy: no glow, its probe at rest under it.
    for (int f = 0; f < 600 && planeObject(0) == original; ++f) frames(1);
    ASSERT_NE(planeObject(0), original);
    EXPECT_FALSE(glows(0));
    expectProbesBack();
    // The copy is asked too (its way is still blocked).
    press("Canvas/InGame/Hint");
    EXPECT_TRUE(probe(plane(0)).object().activeSelf());
    for (int f = 0; f < 240 && manager().analyzingHints(); ++f) frames(1);
    EXPECT_EQ(lit(), (std::set<int>{1, 2}));
    // The lit plane 1 is tapped (its glow goes out) and leaves, which frees plane 0's way: the next
    // hint lights the copy, and the one after the same again.
    tap(plane(1));
    EXPECT_FALSE(glows(1));
    seconds(3.5);
    ASSERT_EQ(planeObject(1), nullptr);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        EXPECT_LT(useHint(), 2.0f);
        EXPECT_EQ(lit(), (std::set<int>{0, 2}));
        expectProbesBack();
    }
}

// On every shipped level, at the start, the hint lights exactly the planes whose way out is clear.
struct ShippedHint : support::GameScenesTest {};

TEST_F(ShippedHint, LightsThePlanesTheSolverSaysCanLeaveAtTheStart) {
    const std::filesystem::path dir = engine.assetPath("levels/tap");
    float slowest = 0;
    for (int index = 0; std::filesystem::exists(dir / content::tapLevelFileName(index)); ++index) {
        SCOPED_TRACE("tap level index " + std::to_string(index));
        const content::TapLevelLoad load = content::loadTapLevelFile((dir / content::tapLevelFileName(index)).string());
        ASSERT_TRUE(load.ok()) << load.error;
        const content::TapAnalysis analysis = content::analyseTapLevel(*load.level);
        std::set<int> free;
        for (size_t i = 0; i < analysis.routes.size(); ++i)
            if (analysis.routes[i].leaves && analysis.routes[i].blockers.empty() && analysis.routes[i].walks.empty())
                free.insert(int(i));
        store->setInt("heliPowerupTutorial", 1);
        store->setInt("levelNo", index);
        open(content::kTapModeIndex);
        frames(2);
        press("Canvas/InGame/Hint");
        int f = 0;
        for (; f < 60 * 4 && tapmode::LevelManager::instance->analyzingHints(); ++f) frames(1);
        slowest = std::max(slowest, float(f) / 60.0f);
        std::set<int> lit;
        const std::string planes = "Level" + std::to_string(index + 1) + "/Planes/Plane";
        for (size_t i = 0; i < load.level->planes.size(); ++i)
            if (engine.world().find(planes + std::to_string(i) + "/HintGlow")->activeSelf()) lit.insert(int(i));
        EXPECT_EQ(lit, free);
    }
    EXPECT_LT(slowest, 2.2f);
    std::printf("slowest hint on a shipped level: %.2f s\n", slowest);
}

} // namespace
