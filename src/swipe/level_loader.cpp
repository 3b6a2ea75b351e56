/*
 * Turns the stored level number into a running level: after a short delay it instantiates the
 * matching entry of levelBtns, then sets labels, boss state, scenery and challenge flags. From
 * then on update polls the stored win flag, which leads either to a delayed LevelSuccess that pays
 * out or, for a bonus level, back to the menu. Progress passes between scenes through the store,
 * so the stored numbers must be written before a scene is reloaded.
 */
#include "swipe/level_loader.h"

#include "levels/swipe/level_rules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/ui/text.h"
#include "store/stored.h"
#include "swipe/challenges.h"

#include <algorithm>

namespace Game {

engine::Ref<LevelLoader> LevelLoader::instance;

namespace {

void setText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}

// Gives null both for an index out of range and for an empty entry, so callers need one test. It
// also covers an empty list.
engine::Object* at(const std::vector<engine::ObjectRef>& list, int index) {
    if (index < 0 || index >= int(list.size())) return nullptr;
    return list[size_t(index)].get();
}

} // namespace

void LevelLoader::visit(engine::FieldVisitor& v) {
    v.field("levelBtns", levelBtns);
    v.field("ENV", ENV);
    v.field("ENV_SpwanPoints", ENV_SpwanPoints);
    v.field("ENVProps", ENVProps);
    v.field("levelRewardText", levelRewardText);
    v.field("totalRewardText", totalRewardText);
    v.field("failedTotalReward", failedTotalReward);
    v.field("levelText", levelText);
    v.field("levelCompl", levelCompl);
    v.field("BossMode", BossMode);
    v.field("Loading", Loading);
    v.field("tMovesLeft", tMovesLeft);
    v.field("levelUnavailable", levelUnavailable);
    v.field("levelUnavailableText", levelUnavailableText);
    v.field("levelProblem", levelProblem);
    v.field("gameLinks", gameLinks);
    v.field("addcash", addcash);
    v.field("rewardForCurrentLevel", rewardForCurrentLevel);
    v.field("spawnedLevel", spawnedLevel);
}

void LevelLoader::show(const engine::ObjectRef& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}

void LevelLoader::awake() {
    if (!instance) instance = this;
}

void LevelLoader::start() {
    // Shows the boss panels at once, without waiting for the delayed spawn; Resetting later sets
    // tMovesLeft again but does not touch BossMode.
    if (isBossLevel(store::getInt(store::keys::CurrentLevel))) {
        show(BossMode, true);
        show(tMovesLeft, true);
    }
    invoke("SpawnLevel", kSpawnDelaySeconds, [this] { SpawnLevel(); });
    engine().device().setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void LevelLoader::SpawnLevel() {
    const int index = playedLevel();
    if (engine::Object* original = at(levelBtns, index)) {
        spawnedLevel = &engine().world().instantiate(*original);
    } else {
        // A failed load is reported on screen and still goes on to Resetting, so the labels and
        // scenery are set up either way.
        engine::log::error("level " + std::to_string(index + 1) + " could not be loaded" +
                           (levelProblem.empty() ? std::string() : ": " + levelProblem));
        setText(levelUnavailableText, "Level " + std::to_string(index + 1) + " could not be loaded.");
        show(levelUnavailable, true);
    }
    Resetting();
}

int LevelLoader::playedLevel() const {
    // Past the last level the last one is played again (the stored number keeps counting up).
    return store::storedIndex(store::keys::CurrentLevel, int(levelBtns.size()), store::OutOfRange::Clamp);
}

void LevelLoader::Resetting() {
    // This is the raw stored number, while the label uses the clamped one. With 10 levels and 12
    // stored, the label says 10 but boss state, scenery and challenges go by 12.
    const int level = store::getInt(store::keys::CurrentLevel);
    setText(failedTotalReward, std::to_string(store::getInt(store::keys::newLevelReward)));
    // The number shown is that of the level played, whatever the store holds (past the last level, or
    // a value edited out of range).
    setText(levelText, store::getInt(store::keys::ThirdRewardUnlocked) == 1
                           ? std::string("Bonus Level")
                           : "Level No  :   " + std::to_string(playedLevel() + 1));
    if (isBossLevel(level)) {
        store::setInt(store::keys::BossLevel, 1);
        show(tMovesLeft, true);
        engine::log::info("Boss Mode Active");
    } else {
        store::setInt(store::keys::BossLevel, 0);
        show(tMovesLeft, false);
    }
    applyScenery(level);
    // The comparison is strict and the stored number counts from 0: 9 unlocks nothing, 10 unlocks
    // challenge 1, and 20 unlocks challenges 1 and 2. Flags are only set here, so going back to a
    // lower level locks nothing.
    for (int n = 1; n <= int(kChallengeKeys.size()); ++n)
        if (level > challengeThreshold(n)) store::setInt(kChallengeKeys[size_t(n - 1)], 1);
}

void LevelLoader::applyScenery(int level) {
    const SceneryChoice choice = sceneryFor(level);
    // Without a scenery choice the current sets and props stay as they are.
    if (!choice.scenery) return;
    if (choice.copySceneryIntoSpawnSlot) {
        if (engine::Object* original = at(ENV, kSpawnSlotOfCopiedScenery)) {
            engine::Object& copy = engine().world().instantiate(*original);
            // The list may be shorter than the slot's index, so it is grown before the write.
            if (int(ENV_SpwanPoints.size()) <= kSpawnSlotOfCopiedScenery)
                ENV_SpwanPoints.resize(size_t(kSpawnSlotOfCopiedScenery) + 1);
            ENV_SpwanPoints[size_t(kSpawnSlotOfCopiedScenery)] = &copy;
        }
    }
    // All sets go off before the chosen one goes on; the other way round would hide it too. The
    // copy made above is not in ENV, so this loop does not switch it off.
    for (engine::ObjectRef& set : ENV)
        if (engine::Object* o = set.get()) o->setActive(false);
    if (engine::Object* chosen = at(ENV, *choice.scenery)) chosen->setActive(true);
    if (choice.propsOff)
        if (engine::Object* off = at(ENVProps, *choice.propsOff)) off->setActive(false);
    if (choice.propsOn)
        if (engine::Object* on = at(ENVProps, *choice.propsOn)) on->setActive(true);
}

// Picks the later of the fixed return level and the one after the last unlocked: with 40 unlocked
// last it gives 41, unless kBonusReturnLevel is higher.
int LevelLoader::bonusReturnLevel(int lastUnlockedLevel) {
    // A fixed 15 would send a bonus earned late in the game back to level 16.
    return std::max(kBonusReturnLevel, store::addClamped(lastUnlockedLevel, 1));
}

void LevelLoader::update() {
    if (store::getInt(store::keys::LevelCompletedd) != 1) return;
    if (store::getInt(store::keys::ThirdRewardUnlocked) != 1) {
        // Every frame while the flag is up; the first run clears it and only that one pays.
        invoke("LevelSuccess", kSuccessDelaySeconds, [this] { LevelSuccess(); });
        return;
    }
    // A bonus level pays nothing and returns to the menu.
    store::setInt(store::keys::CurrentLevel, bonusReturnLevel(store::getInt(store::keys::LastUnlockedLevel)));
    // Cleared so that the next update returns at its first test. ThirdRewardUnlocked has to stay 1
    // until this branch has been chosen, since it is what tells a bonus win from a paid one.
    store::setInt(store::keys::LevelCompletedd, 0);
    engine().scenes().loadScene("MainMenu");
    store::setInt(store::keys::ThirdRewardUnlocked, 0);
}

void LevelLoader::LevelSuccess() {
    engine::log::info("level Complete");
    const int reward = GetLevelReward();
    AddRewardInTotalCash(reward);
    // Must follow both calls above, which act only while addcash is true. Later runs then reuse
    // rewardForCurrentLevel and leave the total alone.
    addcash = false;
    setText(levelRewardText, std::to_string(reward));
    setText(totalRewardText, std::to_string(store::getInt(store::keys::newLevelReward)));
    show(levelCompl, true);
    // Ends the repeated scheduling in update.
    store::setInt(store::keys::LevelCompletedd, 0);
}

int LevelLoader::GetLevelReward() {
    if (!addcash) return rewardForCurrentLevel;
    // The raised running total is itself the reward: with 100 stored and a step of 25, this win
    // pays 125 and the next paid one 150.
    rewardForCurrentLevel = store::addInt(store::keys::rewardAdding, kRewardStep);
    return rewardForCurrentLevel;
}

void LevelLoader::AddRewardInTotalCash(int reward) {
    if (!addcash) return;
    const int before = store::getInt(store::keys::newLevelReward);
    engine::log::info("cash before:   " + std::to_string(before));
    engine::log::info("adding this reward in it: " + std::to_string(reward));
    store::setInt(store::keys::newLevelReward, store::addClamped(before, reward));
    engine::log::info("cash after:   " + std::to_string(store::getInt(store::keys::newLevelReward)));
}

void LevelLoader::NextLevel() {
    show(Loading, true);
    // Level reads this count when it awakes and adds to it, so the next level has to begin from
    // zero.
    store::setInt(store::keys::totalCarsDestroyed, 0);
    startRoutine(NextLevelLoading());
}

engine::Routine LevelLoader::NextLevelLoading() {
    // Cleared before the wait; otherwise update would go on scheduling LevelSuccess during that
    // second.
    store::setInt(store::keys::LevelCompletedd, 0);
    co_await engine::wait(1.0);
    store::addInt(store::keys::LastUnlockedLevel, 1);
    store::addInt(store::keys::CurrentLevel, 1);
    // Runs after the level number has gone up, so the new level's boss and challenge flags are
    // stored before the reload. Going from 9 to 10 unlocks challenge 1 here.
    Resetting();
    engine().scenes().loadScene(engine().scenes().activeScene().buildIndex);
    co_await engine::wait(3.0);
    show(Loading, false);
}

void LevelLoader::levelRestart() {
    show(Loading, true);
    engine().scenes().loadScene(engine().scenes().activeScene().buildIndex);
}

void LevelLoader::BackHome() {
    show(Loading, true);
    startRoutine(LoadingScene());
}

engine::Routine LevelLoader::LoadingScene() {
    co_await engine::wait(kHomeDelaySeconds);
    // The handle is a member, so the load can be followed from outside while this routine waits
    // for it.
    asyncLevelLoad = engine().scenes().loadSceneAsync(1);
    co_await engine::until(asyncLevelLoad);
}

// Takes an index counted from 0, so 0 is the level labelled 1. It is stored unchecked, as
// playedLevel clamps it when the level is spawned.
void LevelLoader::SelectLevel(int levelNo) {
    store::setInt(store::keys::CurrentLevel, levelNo);
    object().setActive(false);
}

void LevelLoader::LevelRewardsCoin() { engine::log::info("levelWin"); }

void LevelLoader::OpenGameLink(int index) {
    if (index < 0 || index >= int(gameLinks.size())) return;
    engine().device().openUrl(gameLinks[size_t(index)]);
}

} // namespace Game
