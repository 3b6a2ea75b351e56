// The in-level panels, the level's opening and failure events, the switches, and the pedestrian.
#include "ambient/randommove.h"
#include "platform/services/analytics.h"
#include "platform/media/audio_source.h"
#include "store/data.h"
#include "store/sound_settings.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe_fixture.h"

using namespace Game;
using engine::Vec3;

namespace {

// Calls the panel manager, the gameplay manager and a patrolling walker directly and reads the
// results from active flags, the time scale, the store, the recorded analytics events and the
// active scene. The panels are plain objects that start inactive, so an active one proves that a
// call opened it. Pedestrian builds on Panels because a hit on the walker has to open the failure
// panel wired to the manager here.
struct Panels : swipe_test::SwipeFixture {
    engine::Object& paused = world.createObject("Paused");
    engine::Object& failed = world.createObject("LevelFail");
    engine::Object& hammer = world.createObject("Hammer");
    ManagerUI* ui = nullptr;

    Panels() {
        // The scene builders are empty, so a scene change can be seen from the active scene's name
        // alone.
        engine.scenes().addScene("MainMenu", [](engine::Engine&) {});
        engine.scenes().addScene("GamePlay", [](engine::Engine&) {});
        for (engine::Object* o : {&paused, &failed, &hammer}) o->setActive(false);
        ui = &world.createObject("Manager").addComponent<ManagerUI>();
        ui->Paused = &paused;
        ui->levelFail = &failed;
        ui->useHammerPower = &hammer;
    }
    engine::RecordingAnalytics& events() { return *engine::analytics(engine).recording(); }
};

} // namespace

TEST_F(Panels, PauseResumeFailAndHammerPanels) {
    // 0.5 is neither stopped nor normal, so it shows both that pausing leaves the scale alone and
    // that resuming sets 1 instead of restoring the old value.
    engine.time().timeScale = 0.5f;
    ui->levelPaused();
    EXPECT_TRUE(paused.activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.5f); // pausing does not stop time
    ui->levelResumed();
    EXPECT_FALSE(paused.activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    ui->LevelFailed();
    // Failing twice must leave the panel open; the call is not a toggle.
    ui->LevelFailed();
    EXPECT_TRUE(failed.activeSelf());

    ui->hammerVidpanelOn();
    EXPECT_TRUE(hammer.activeSelf());
    ui->useHammerPowerMode();
    EXPECT_FALSE(hammer.activeSelf());
    EXPECT_EQ(stored("HammerPower"), 1);
    // The log joins its text and the stored value without a space, hence "Power1".
    EXPECT_TRUE(logs.contains("Can Use Hammer Power1"));
    ui->rewardVidpanelOn(); // no offer panel in this scene: nothing happens
    EXPECT_EQ(ManagerUI::instance.get(), ui);
}

TEST_F(Panels, HomeLoadsTheMenuInTheBackgroundWithTimeBackToOne) {
    engine.scenes().loadNow(1);
    // backHome is called on a manager made after the scene load, and ui is pointed at it, since
    // the constructor's manager belongs to the time before the load.
    ui = &world.createObject("Manager").addComponent<ManagerUI>();
    engine.time().timeScale = 0.25f;
    ui->backHome();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // At this point the load is merely pending; the scene changes during the second stepped next.
    ASSERT_TRUE(ui->asyncLevelLoad);
    seconds(1.0f);
    EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}

TEST_F(Panels, OpeningAndFailingSendTheProgressionTexts) {
    // Stored before the manager is made, because the level number goes into the Start text as well
    // as the Fail text.
    store->setInt("LastUnlockedLevel", 7);
    auto& gm = world.createObject("Gameplay").addComponent<GameplayManager>();
    gm.LevelFailPanel = &failed;
    // Raised first so that LevelFail can be seen to clear it; BossLevelPlayPressed then sets it
    // again.
    store::Data::bossLevelPlayPressed(true);
    gm.LevelFail();
    EXPECT_TRUE(failed.activeSelf());
    EXPECT_FALSE(store::Data::bossLevelPlayPressed());
    gm.BossLevelPlayPressed();
    EXPECT_TRUE(store::Data::bossLevelPlayPressed());
    // Opening and failing account for both events, so BossLevelPlayPressed sends none.
    ASSERT_EQ(events().events().size(), 2u);
    EXPECT_EQ(events().events()[0], (engine::AnalyticsEvent{engine::ProgressionStatus::Start, "Bayclog Level 7Started"}));
    EXPECT_EQ(events().events()[1], (engine::AnalyticsEvent{engine::ProgressionStatus::Fail, "Bayclog Level 7Failed"}));
}

TEST_F(Panels, KiddyNeedsAThousandAndTheNoticeHidesAfterFourSeconds) {
    auto& gm = world.createObject("Gameplay").addComponent<GameplayManager>();
    engine::Object& notice = world.createObject("NotEnough");
    notice.setActive(false);
    gm.NotEnoughCoins = &notice;
    // With a stored _score below 1000 the call opens the notice and does not write YesKiddy at
    // all.
    gm.SubtractCoinsForKiddy();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_FALSE(store->hasKey("YesKiddy"));
    seconds(4.1f);
    EXPECT_FALSE(notice.activeSelf());
    // Exactly 1000 is enough: the limit is inclusive.
    store->setInt("_score", 1000);
    gm.SubtractCoinsForKiddy();
    EXPECT_EQ(stored("YesKiddy"), 1);
    EXPECT_FALSE(notice.activeSelf());
}

namespace {

struct Pedestrian : Panels {
    engine::Object& walker = world.createObject("Walker");
    randommove& patrol = walker.addComponent<randommove>();
    std::vector<engine::Object*> points;
    // Makes one object per position and appends it to the component's list in the given order, so
    // patrolPointIndex counts in that order: P0 is index 0.
    void route(std::initializer_list<Vec3> at) {
        for (Vec3 p : at) {
            engine::Object& o = world.createObject("P" + std::to_string(points.size()));
            o.transform().setPosition(p);
            points.push_back(&o);
            patrol.patrolPoints.push_back(&o);
        }
    }
};

} // namespace

TEST_F(Pedestrian, WalksItsLoopAndPausesTwoToFiveSecondsAtEachPoint) {
    route({{0, 0, 4}, {4, 0, 4}});
    frames(1);
    EXPECT_EQ(patrol.patrolBehaviorState, PatrolBehaviorState::MovingToNextPatrolPoint);
    seconds(2.0f); // 4 units at 2 a second: within 0.5 of the point after 1.75 s
    ASSERT_EQ(patrol.patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
    EXPECT_LT(distance(walker.transform().position(), {0, 0, 4}), 0.5f);
    // The walker arrives at about 1.75 s, so some 0.25 s of the pause has already run off when it
    // is read; the 0.3 covers that and the frame step.
    EXPECT_GE(patrol.timeToWaitBeforeNextMove, 2.0f - 0.3f);
    EXPECT_LE(patrol.timeToWaitBeforeNextMove, 5.0f);
    // 5.1 s outlasts the longest pause, so the walker must have left for the second point.
    seconds(5.1f);
    EXPECT_EQ(patrol.patrolPointIndex, 1);
    // One-second steps cannot jump over index 0: it holds while the walker covers the leg and then
    // pauses for at least 2 s.
    for (int i = 0; i < 20; ++i) { // whatever the pauses, it loops back to 0
        seconds(1.0f);
        if (patrol.patrolPointIndex == 0) break;
    }
    EXPECT_EQ(patrol.patrolPointIndex, 0);
}

TEST_F(Pedestrian, OnePointMeansPausingThereAgainAndAgainAndOnnFreezes) {
    route({{0, 0, 0.2f}}); // already within 0.5: pauses at once
    frames(1);
    EXPECT_EQ(patrol.patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
    // The pause is over by now. With one point the next index wraps from 0 to 0, and the walker is
    // already in range, so a new pause begins.
    seconds(5.1f);
    frames(2);
    EXPECT_EQ(patrol.patrolPointIndex, 0);
    EXPECT_EQ(patrol.patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
    patrol.onn = false;
    // The countdown itself has to stand still, not just the walking, so the remaining time must be
    // identical a second later.
    const float left = patrol.timeToWaitBeforeNextMove;
    seconds(1.0f);
    EXPECT_EQ(patrol.timeToWaitBeforeNextMove, left);
}

TEST_F(Pedestrian, APiecesHitVolumeLosesTheLevelAndTheWalkerGoesOn) {
    route({{0, 0, 10}});
    frames(1);
    engine::Object& hit = world.createObject("carHit");
    engine::Object& other = world.createObject("Wall");
    hit.setTag("carHit");
    // Contacts are built by hand and passed straight to the handler, so no physics step is
    // involved. The wall goes first, because an already open panel could not show that it was
    // ignored.
    engine::TriggerContact wall{nullptr, &other, nullptr};
    patrol.onTriggerEnter(wall);
    EXPECT_FALSE(failed.activeSelf());
    engine::TriggerContact contact{nullptr, &hit, nullptr};
    patrol.onTriggerEnter(contact);
    EXPECT_TRUE(failed.activeSelf());
    const float z = walker.transform().position().z;
    frames(5);
    EXPECT_GT(walker.transform().position().z, z);
}

// The pause panel's sound buttons switch the game's sound, the same stored switch as the settings'.
TEST_F(Panels, SoundButtonsSwitchTheGamesSoundAtOnce) {
    store::installSoundSwitches(engine);
    auto& engineSound = world.createObject("Piece").addComponent<engine::AudioSource>();
    engineSound.clip = engine::AudioClip::fromData("engine_loop", {1000, 1, std::vector<float>(1000, 0.25f)});
    // A looping clip does not run out by itself, so isPlaying turning false must come from the
    // switch.
    engineSound.loop = true;
    engineSound.play();
    ui->SoundoFF();
    EXPECT_EQ(stored("_sound"), store::kSoundOff);
    EXPECT_FALSE(engineSound.isPlaying()) << "what plays stops at once";
    engineSound.play();
    EXPECT_FALSE(engineSound.isPlaying()) << "and nothing starts";
    // SoundON also puts the time scale back to 1, as resuming does.
    engine.time().timeScale = 0.25f;
    ui->SoundON();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(stored("_sound"), store::kSoundOn);
    // The source is started again by hand; the test does not expect SoundON to revive what was
    // stopped.
    engineSound.play();
    EXPECT_TRUE(engineSound.isPlaying());
}
