/*
 * Wraps decoded samples as shared clips and caches them by the exact path string, so two spellings
 * of one path are read separately.
 */
#include "platform/media/audio_clip.h"

#include "platform/core/log.h"

#include <filesystem>

namespace engine {

AudioClipPtr AudioClip::fromData(std::string name, AudioClipData data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->data = std::move(data);
    return clip;
}

AudioClipPtr AudioClipCache::load(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    WavResult read = readWav(path);
    if (read.ok()) {
        clip->data = std::move(*read.clip);
    } else {
        clip->error = read.error;
        log::error("audio clip " + read.error + " (it plays as silence)");
    }
    // Failed reads are stored too, so a bad file is neither read nor logged again until the cache
    // is cleared.
    clips_.emplace(path, clip);
    return clip;
}

} // namespace engine
