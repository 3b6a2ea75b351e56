#include "platform/backend/headless/bounded_play_recording.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"

namespace engine {

void BoundedPlayRecording::sceneChanged(Engine& engine) {
    if (sizeBytes() <= cap_ || !engine.hasSettings()) return;
    // Called with the old scene gone and the new one not built yet: the state a fresh launch starts from.
    const uint64_t seed = uint64_t(engine.random().rangeInt(1, 1 << 30));
    engine.random().reseed(seed);
    out_.str("");
    out_.clear();
    ++rollovers_;
    ScriptRecorder::Resume at;
    at.clock = engine.time();
    at.fixedStepCarry = engine.fixedStepCarry();
    at.sceneIndex = engine.scenes().activeScene().buildIndex;
    at.note = "the recording grew long and starts over at this scene";
    const WallClock clock = engine.device().wallClock();
    recorder_.begin(seed, engine.screenSize(), engine.settings(), &at, &clock);
    log::info("the play recording starts over at scene " + engine.scenes().activeScene().name);
}

} // namespace engine
