/*
 * Each time the label is enabled, the count returns to 0 and the score of that moment becomes its
 * goal; a routine then raises the number by one until the two meet.
 */
#include "menus/coin_counter.h"

#include "platform/ui/text.h"
#include "store/preferences.h"

#include <string>

namespace menus {

engine::Ref<CoinCounter> CoinCounter::Instance;

void CoinCounter::visit(engine::FieldVisitor& v) {
    v.field("StartingValue", StartingValue);
    v.field("FinalValue", FinalValue);
    v.field("Score", Score);
}

void CoinCounter::awake() {
    if (!Instance) Instance = this;
}

void CoinCounter::onEnable() {
    StartingValue = 0;
    FinalValue = store::Preferences::Instance().Score();
    // Counting from 1 would never meet a total of 0 or less: that total is shown as it is.
    if (FinalValue <= 0) {
        if (engine::ui::Text* t = Score.get()) t->text = std::to_string(FinalValue);
        return;
    }
    if (CoinCounter* counter = Instance.get()) counter->startRoutine(counter->Filler());
}

// Ends only on equality, so it relies on onEnable to turn away totals below 1. A score of 3 shows
// 1, 2 and 3 after about 0.3, 0.5 and 0.7 seconds.
engine::Routine CoinCounter::Filler() {
    co_await engine::waitRealtime(kFirstStepSeconds);
    while (true) {
        ++StartingValue;
        co_await engine::waitRealtime(kStepSeconds);
        if (engine::ui::Text* t = Score.get()) t->text = std::to_string(StartingValue);
        if (StartingValue == FinalValue) break;
    }
}

} // namespace menus
