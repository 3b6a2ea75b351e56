/*
 * Runs the reward bar of a finished level. Enabling the component empties the bar and calls Check,
 * which looks up the stored level's progress and starts two paths to GiveReward: the bar's routine
 * and a delayed call. GiveReward raises the level's stored flag and opens the panel; update closes
 * the panel once that flag is back at 0. LevelNumber and shownFlag_ link these steps.
 */
#include "menus/reward_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/stored.h"

#include <algorithm>
#include <optional>

namespace menus {
namespace {

struct Stage {
    // Counted from 0 and compared with LevelNumber, so 4 is the fifth level.
    int level;
    // Set to 1 when the reward is given. The same five flags serve levels 4 to 24 and again 29 to
    // 49.
    store::IntKey flag;
    // Index into RewardString; image is one into RewardSprite. An index past its list leaves the
    // panel's text or picture as it was.
    int text;
    std::optional<int> image; // none keeps the picture the panel has
};

// The reward of each fifth level of the first fifty.
constexpr Stage kStages[] = {
    {4, store::keys::FirstRewardUnlocked, 0, 0},    {9, store::keys::SecondRewardUnlocked, 1, 1},
    {14, store::keys::ThirdRewardUnlocked, 2, {}},  {19, store::keys::FourthRewardUnlocked, 1, 1},
    {24, store::keys::FifthRewardUnlocked, 1, 1},   {29, store::keys::FirstRewardUnlocked, 0, 0},
    {34, store::keys::SecondRewardUnlocked, 1, 1},  {39, store::keys::ThirdRewardUnlocked, 0, 0},
    {44, store::keys::FourthRewardUnlocked, 1, 1},  {49, store::keys::FifthRewardUnlocked, 1, 1},
};

} // namespace

void RewardScript::visit(engine::FieldVisitor& v) {
    v.field("RewardPanel", RewardPanel);
    v.field("RewardText", RewardText);
    v.field("RewardImage", RewardImage);
    v.field("RewardString", RewardString);
    v.field("RewardSprite", RewardSprite);
    v.field("ProgressionBar", ProgressionBar);
    v.field("ProgressText", ProgressText);
    v.field("Progress", Progress);
    v.field("ProgressRate", ProgressRate);
    v.field("LevelNumber", LevelNumber);
    v.field("CurrentFillAmount", CurrentFillAmount);
    v.field("TargetFillAmount", TargetFillAmount);
}

// The fill must be back at 0 before Check, because fillBar grows from the current value and would
// otherwise go on from the last showing.
void RewardScript::onEnable() {
    CurrentFillAmount = 0;
    if (engine::ui::Image* bar = ProgressionBar.get()) bar->setFillAmount(0);
    Check();
}

void RewardScript::update() {
    if (shownFlag_.empty()) return;
    engine::Object* panel = RewardPanel.get();
    if (!panel || !panel->activeSelf()) return;
    // Any value but 0 means the reward is still waiting; a missing entry reads as 0 and counts as
    // claimed.
    if (engine().settings().getInt(shownFlag_, 0) != 0) return;
    panel->setActive(false);
    shownFlag_.clear();
}

void RewardScript::Check() {
    LevelNumber = store::getInt(store::keys::CurrentLevel);
    const bool known = LevelNumber >= 0 && LevelNumber < int(Progress.size()) && LevelNumber < int(ProgressRate.size());
    // A level past the listed ones shows no progress and unlocks nothing.
    if (engine::ui::Text* t = ProgressText.get()) t->text = known ? Progress[size_t(LevelNumber)] + "%" : "";
    if (!known) {
        engine::log::warning("reward bar: no progress entry for level " + std::to_string(LevelNumber));
        return;
    }
    TargetFillAmount = ProgressRate[size_t(LevelNumber)];
    // Neither path waits for the other. Both end in GiveReward, which picks the stage by
    // LevelNumber, so a second call for the same level writes the same flag and text.
    startRoutine(fillBar());
    invoke("GiveReward", kRewardDelaySeconds, [this] { GiveReward(); });
}

engine::Routine RewardScript::fillBar() {
    co_await engine::waitRealtime(kBarDelaySeconds);
    // Grows to the target clamped to the bar; a target above a full bar is never reached, so only
    // the delayed call gives that reward.
    while (CurrentFillAmount < TargetFillAmount) {
        // Real time keeps the bar moving while game time is slowed or stopped. At 60 frames a
        // second a step is about 0.033, so a target of 0.6 takes about 0.3 seconds.
        const float step = kFillPerSecond * engine().time().unscaledDeltaTime;
        // The min makes the last step land exactly on the target, which ends the loop.
        CurrentFillAmount = std::min(std::clamp(TargetFillAmount, 0.0f, 1.0f), CurrentFillAmount + step);
        if (engine::ui::Image* bar = ProgressionBar.get()) bar->setFillAmount(CurrentFillAmount);
        co_await engine::nextFrame();
    }
    GiveReward();
}

// Does nothing for a level that is not in kStages, so both callers may call it after every level.
void RewardScript::GiveReward() {
    for (const Stage& s : kStages) {
        if (s.level != LevelNumber) continue;
        store::setInt(s.flag, 1);
        if (engine::ui::Text* t = RewardText.get(); t && s.text < int(RewardString.size()))
            t->text = RewardString[size_t(s.text)];
        if (engine::ui::Image* i = RewardImage.get(); i && s.image && *s.image < int(RewardSprite.size()))
            i->sprite = RewardSprite[size_t(*s.image)];
        if (engine::Object* panel = RewardPanel.get()) panel->setActive(true);
        // Set after the flag is 1; update would otherwise find 0 and close the panel at once.
        shownFlag_ = s.flag.name;
        return;
    }
}

} // namespace menus
