// The level manager's hint action: the probes run over the frames that follow the press, the glows
// light as their verdicts come in, and the frame loop never waits for them.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tapmode/hint_analysis.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"

#include <string>

namespace tapmode {

void LevelManager::OnPressHintPowerUp() { StartAnalyzingHints(); }

void LevelManager::StartAnalyzingHints() {
    if (analyzingHints_ || !LevelsData::instance) return;
    analyzingHints_ = true;
    startRoutine(AnalyzingHints());
}

engine::Routine LevelManager::AnalyzingHints() {
    HintAnalysis analysis;
    // Read afresh: a crashed plane has been replaced by a copy since the list was last made.
    if (LevelsData* data = LevelsData::instance.get()) {
        data->RemakePlaneArray();
        analysis.begin(data->planesInLevel);
    }
    const double until = engine().time().time + kHintWaitSeconds;
    auto decided = [this, &analysis, until] { return analysis.poll() || engine().time().time >= until; };
    co_await engine::until(decided);
    if (const int stuck = analysis.awaited(); stuck > 0)
        engine::log::warning("hint: " + std::to_string(stuck) + " probe(s) still out when the wait ran out");
    analysis.end();
    engine::log::info("hint: " + std::to_string(analysis.lit()) + " of " + std::to_string(analysis.asked()) +
                      " planes can leave");
    analyzingHints_ = false;
}

} // namespace tapmode
