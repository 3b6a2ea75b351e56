/*
 * Carries one tap level from its creation to its result. awake() reads the stored level index and
 * start() creates that level's copy or the tutorial's; the copy's LevelsData registers itself, and
 * a delayed GetLevelData() takes over its plane list and count. SetAllTextValue() redraws the
 * labels and ends the level as lost at zero moves, while LevelWinCheck() counts departing planes
 * down to the win. Progress, reward and coins live in the store, so next and restart only reload
 * the scene, which reads them again.
 */
#include "tapmode/level_manager.h"

#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "store/data.h"
#include "store/stored.h"
#include "tapmode/levels_data.h"

namespace tapmode {

engine::Ref<LevelManager> LevelManager::instance;

namespace {

void setText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}

void show(const engine::ObjectRef& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}

// Despite the key's name, this value is the player's whole coin balance; the reward for one win is
// kept apart in rewardAddingModeTwo().
int balance() { return store::getInt(store::keys::newLevelReward); }

} // namespace

void LevelManager::visit(engine::FieldVisitor& v) {
    v.field("levelNo", levelNo);
    v.field("levelsPrefab", levelsPrefab);
    v.field("helicopterPrefab", helicopterPrefab);
    v.field("HelicopterTarget", HelicopterTarget);
    v.field("helicopterSpawnpoint", helicopterSpawnpoint);
    v.field("helicopterEndPoint", helicopterEndPoint);
    v.field("isHelicopterPowerup", isHelicopterPowerup);
    v.field("isHintPowerup", isHintPowerup);
    v.field("heliPowerupText", heliPowerupText);
    v.field("noOfMovesText", noOfMovesText);
    v.field("levelNoText", levelNoText);
    v.field("coinsText", coinsText);
    v.field("planesInLevel", planesInLevel);
    v.field("isPaused", isPaused);
    v.field("losePanel", losePanel);
    v.field("winPanel", winPanel);
    v.field("totalPlanes", totalPlanes);
    v.field("totalRewardsWin", totalRewardsWin);
    v.field("totalRewardsFail", totalRewardsFail);
    v.field("levelRewardsWin", levelRewardsWin);
    v.field("levelRewardsFail", levelRewardsFail);
    v.field("coins", coins);
    v.field("tutorialWindow", tutorialWindow);
    v.field("tutorialLevel", tutorialLevel);
    v.field("tutorialWindowParent", tutorialWindowParent);
    v.field("heliPowerButton", heliPowerButton);
    v.field("heliAdPowerButton", heliAdPowerButton);
    v.field("levelUnavailable", levelUnavailable);
    v.field("levelUnavailableText", levelUnavailableText);
    v.field("levelProblem", levelProblem);
    v.field("loadingPanel", loadingPanel);
    v.field("gameLinks", gameLinks);
    v.field("spawnedLevel", spawnedLevel);
}

void LevelManager::awake() {
    if (!instance) instance = this;
    levelNo = store::Data::levelNo();
    setText(coins, std::to_string(balance()));
    // The lose panel tells the balance and what a win would have paid.
    setText(totalRewardsFail, std::to_string(balance()));
    setText(levelRewardsFail, std::to_string(store::Data::rewardAddingModeTwo()));
}

void LevelManager::start() {
    // The level's copy is created further down, so its data is fetched only after a delay, once
    // the copy has had time to register and count its planes.
    invoke("GetLevelData", kLevelDataDelaySeconds, [this] { GetLevelData(); });
    const bool tutorialDone = store::Data::heliPowerupTutorial() != 0;
    // The tutorial copy takes the place of the regular level, hence the early return below.
    // Without a tutorial template, this level index falls through to the regular path.
    if (!tutorialDone && levelNo == kTutorialLevel && tutorialLevel) {
        show(heliPowerButton, false);
        engine::World& world = engine().world();
        spawnedLevel = &world.instantiate(*tutorialLevel.get());
        engine::Object* parent = tutorialWindowParent.get();
        if (engine::Object* window = tutorialWindow.get())
            world.instantiate(*window, parent ? &parent->transform() : nullptr);
        return;
    }
    if (!tutorialDone && levelNo == 0) show(heliPowerButton, false);
    createLevel(templateIndex(levelNo));
}

// With 10 templates, level 7 plays template 7, while level 12 has none of its own and gets a
// random one. The stored level number is not changed by this, so labels and progress still go by
// 12.
int LevelManager::templateIndex(int level) {
    const int count = int(levelsPrefab.size());
    if (level >= 0 && level < count) return level;
    return engine().random().rangeInt(0, count);
}

void LevelManager::createLevel(int index) {
    // The range check also covers an empty template list, and an empty slot inside the range ends
    // in the same failure path.
    engine::Object* original = index >= 0 && index < int(levelsPrefab.size()) ? levelsPrefab[size_t(index)].get() : nullptr;
    if (!original) {
        engine::log::error("tap level " + std::to_string(levelNo + 1) + " could not be loaded" +
                           (levelProblem.empty() ? std::string() : ": " + levelProblem));
        setText(levelUnavailableText, "Level " + std::to_string(levelNo + 1) + " could not be loaded.");
        show(levelUnavailable, true);
        // With no level copy there is no LevelsData whose awake() would refresh the labels, so it
        // is done here.
        SetAllTextValue();
        return;
    }
    spawnedLevel = &engine().world().instantiate(*original);
}

void LevelManager::GetLevelData() {
    LevelsData* data = LevelsData::instance.get();
    if (!data) {
        engine::log::error("the tap level has no level data");
        planesInLevel.clear();
        return;
    }
    planesInLevel = data->planesInLevel;
    // LevelWinCheck() counts down from this number, not from the length of the list.
    totalPlanes = data->totalPlanes;
}

// More than a redraw: with zero moves left it also opens the lose panel, so whoever changes the
// number of moves must call this afterwards for the loss to be noticed.
void LevelManager::SetAllTextValue() {
    const int helicopters = store::Data::heliPowerup();
    if (helicopters <= 0) {
        show(heliAdPowerButton, true);
        show(heliPowerButton, false);
        setText(heliPowerupText, "AD");
    } else {
        show(heliAdPowerButton, false);
        show(heliPowerButton, true);
        setText(heliPowerupText, std::to_string(helicopters));
    }
    // Has to follow the choice above, which may just have shown the button: until the tutorial is
    // done it stays hidden on level indexes 0 and 1, even with helicopters in stock.
    if (store::Data::heliPowerupTutorial() == 0 && (levelNo == kTutorialLevel || levelNo == 0))
        show(heliPowerButton, false);
    LevelsData* data = LevelsData::instance.get();
    if (data) setText(noOfMovesText, std::to_string(data->noOfMoves));
    setText(levelNoText, std::to_string(levelNo + 1));
    // The coin balance; "nextLevelReward" is written by nothing, so a label of it would always read 0.
    setText(coinsText, std::to_string(balance()));
    if (data && data->noOfMoves == 0) LevelFailed();
}

// Expects one call for each plane that departs. LevelsData rebuilds its list first, because
// RemakePlanesArray() merely copies that list.
void LevelManager::LevelWinCheck() {
    totalPlanes -= 1;
    if (LevelsData* data = LevelsData::instance.get()) data->RemakePlaneArray();
    RemakePlanesArray();
    if (totalPlanes == 0) LevelWin();
}

void LevelManager::RemakePlanesArray() {
    planesInLevel.clear();
    if (LevelsData* data = LevelsData::instance.get()) planesInLevel = data->planesInLevel;
}

void LevelManager::LevelFailed() {
    store::Data::ShowInterstitial();
    show(losePanel, true);
}

// Only a level not yet counted as completed pays. With level index 4 and 4 completed, the reward
// is added and the count becomes 5, so the second test, which reads the raised count, fails.
// Another call for index 4, or a replay of index 3, then pays nothing.
void LevelManager::payFirstWin() {
    if (levelNo >= store::Data::modeTwoLevelsCompleted()) {
        store::setInt(store::keys::newLevelReward, balance() + store::Data::rewardAddingModeTwo());
        store::Data::modeTwoLevelsCompleted(store::Data::modeTwoLevelsCompleted() + 1);
    }
    if (levelNo >= store::Data::modeTwoLevelsCompleted()) {
        store::setInt(store::keys::newLevelReward, balance() + store::Data::rewardAddingModeTwo());
        store::Data::rewardAddingModeTwo(store::Data::rewardAddingModeTwo() + kRewardStep);
    }
}

void LevelManager::LevelWin() {
    // Paid before the labels are set, so that the win panel's total already includes this win.
    payFirstWin();
    SetRewards();
    show(winPanel, true);
}

void LevelManager::SetRewards() {
    const std::string total = std::to_string(balance());
    const std::string reward = std::to_string(store::Data::rewardAddingModeTwo());
    setText(totalRewardsWin, total);
    setText(totalRewardsFail, total);
    setText(levelRewardsWin, reward);
    setText(levelRewardsFail, reward);
}

void LevelManager::OnPressNext() {
    // The next level is handed over through the store alone: the reloaded scene's awake() reads it
    // from there.
    store::Data::levelNo(store::Data::levelNo() + 1);
    engine().scenes().loadScene(engine().scenes().activeScene().buildIndex);
}

void LevelManager::OnPressRestart() { engine().scenes().loadScene(engine().scenes().activeScene().buildIndex); }

void LevelManager::OnPressHome() {
    store::Data::ShowInterstitial();
    show(loadingPanel, true);
    startRoutine(Loading("MainMenu"));
}

// The name is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine LevelManager::Loading(std::string LevelName) {
    co_await engine::wait(kHomeDelaySeconds);
    asyncLevelLoad = engine().scenes().loadSceneAsync(LevelName);
    co_await engine::until(asyncLevelLoad);
}

void LevelManager::OnPressPauseAndResume(engine::Object* pausePanel) {
    isPaused = !isPaused;
    if (pausePanel) pausePanel->setActive(isPaused);
}

void LevelManager::OnPressSkipLevel(float delay) {
    // A skipped level pays and counts as completed just like a won one. This happens at once; only
    // the move to the next level waits for the delay.
    payFirstWin();
    invoke("OnPressNext", delay, [this] { OnPressNext(); });
}

void LevelManager::OnPressHelicopterPowerup() {
    if (store::Data::heliPowerup() <= 0) return;
    isHelicopterPowerup = true;
    store::Data::heliPowerup(store::Data::heliPowerup() - 1);
    // Refreshed after the charge is spent: going from 1 to 0 swaps the helicopter button for the
    // ad button.
    SetAllTextValue();
}

void LevelManager::OnPressGameLink(int index) {
    if (index < 0 || index >= int(gameLinks.size())) return;
    engine().device().openUrl(gameLinks[size_t(index)]);
}

} // namespace tapmode
