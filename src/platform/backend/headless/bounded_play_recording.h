// The play recorded in memory, bounded: once the script passes `capBytes`, it starts over at the next
// scene change with a fresh header (the stored settings of that moment, a new seed drawn from the
// game's random source and reseeded, the engine's clock, `launch` of the new scene), so the report
// still holds the scene the player was in. What outlives a scene change (objects kept across scenes,
// process-wide flags) starts afresh in the replay.
#pragma once

#include "platform/backend/headless/script_recorder.h"
#include "platform/services/play_recording.h"

#include <cstddef>
#include <sstream>

namespace engine {

class BoundedPlayRecording : public PlayRecording {
public:
    static constexpr size_t kDefaultCapBytes = size_t(24) << 20; // several hours of play at 60 frames a second

    explicit BoundedPlayRecording(size_t capBytes = kDefaultCapBytes) : cap_(capBytes), recorder_(out_) {}

    // The input reports and frames go here, as to a file recording.
    ScriptRecorder& recorder() { return recorder_; }
    std::string script() const override { return out_.str(); }
    size_t sizeBytes() { return size_t(out_.tellp()); }
    int rollovers() const { return rollovers_; }

    void sceneChanged(Engine& engine) override;

private:
    size_t cap_;
    std::ostringstream out_;
    ScriptRecorder recorder_;
    int rollovers_ = 0;
};

} // namespace engine
