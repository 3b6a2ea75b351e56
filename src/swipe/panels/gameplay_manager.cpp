/*
 * Reports the start of a level to analytics as soon as it awakes, and its failure when LevelFail
 * is called. The button handlers write their switches to the store, where they outlast this
 * component. Panels are optional references, so an unset one is skipped while the rest of the step
 * still runs.
 */
#include "swipe/panels/gameplay_manager.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "store/data.h"
#include "store/preferences.h"
#include "store/stored.h"

namespace Game {

engine::Ref<GameplayManager> GameplayManager::Instance;

void GameplayManager::visit(engine::FieldVisitor& v) {
    v.field("LevelCompletePanel", LevelCompletePanel);
    v.field("CompletePanelEmoji", CompletePanelEmoji);
    v.field("CompletePanelHeader", CompletePanelHeader);
    v.field("CompletePanelHeaderText", CompletePanelHeaderText);
    v.field("NotEnoughCoins", NotEnoughCoins);
    v.field("LevelFailPanel", LevelFailPanel);
}

std::string GameplayManager::progressionText(int lastUnlockedLevel, const char* status) {
    // The status follows the number directly: level 7 with "Started" gives "Bayclog Level
    // 7Started".
    return "Bayclog Level " + std::to_string(lastUnlockedLevel) + status;
}

void GameplayManager::awake() {
    if (!Instance) Instance = this;
    // The banner needs both a stored RemoveAds of 0 and a live ads manager; the start event below
    // is sent either way.
    if (store::getInt(store::keys::RemoveAds) == 0)
        if (ads::AdsManager* ads = ads::AdsManager::instance.get()) ads->showAdaptiveBanner();
    engine::analytics(engine()).progressionEvent(
        engine::ProgressionStatus::Start,
        progressionText(store::getInt(store::keys::LastUnlockedLevel), "Started"));
}

void GameplayManager::SubtractCoinsForKiddy() {
    // A score of exactly 1000 is enough; 999 shows the notice, which DelayMethod hides 4 seconds
    // later.
    if (store::Preferences::Instance().Score() >= kKiddyPrice) {
        MeetKiddy();
        return;
    }
    if (engine::Object* notice = NotEnoughCoins.get()) notice->setActive(true);
    invoke("DelayMethod", kNoticeSeconds, [this] { DelayMethod(); });
}

void GameplayManager::MeetKiddy() { store::setInt(store::keys::YesKiddy, 1); }

void GameplayManager::DelayMethod() {
    if (engine::Object* notice = NotEnoughCoins.get()) notice->setActive(false);
}

void GameplayManager::LevelFail() {
    // Clears the flag that BossLevelPlayPressed sets, so a lost boss level does not leave it on.
    store::Data::bossLevelPlayPressed(false);
    if (engine::Object* panel = LevelFailPanel.get()) panel->setActive(true);
    engine::analytics(engine()).progressionEvent(
        engine::ProgressionStatus::Fail, progressionText(store::getInt(store::keys::LastUnlockedLevel), "Failed"));
}

void GameplayManager::BossLevelPlayPressed() { store::Data::bossLevelPlayPressed(true); }

} // namespace Game
