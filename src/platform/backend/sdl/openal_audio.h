// The sound device through OpenAL: one source per voice (from a pool), one buffer per clip, made on
// first use and kept while the clip lives. Without a device the game plays silent after one log line.
#pragma once

#include "platform/media/audio_backend.h"

#include <memory>

namespace engine::sdl {

// OpenAL on the default device, or a silent device when there is none.
std::unique_ptr<AudioBackend> openAudio();

} // namespace engine::sdl
