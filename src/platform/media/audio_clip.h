// Sound clips: decoded sample data shared by every source that plays it, loaded once per path through
// a cache. A file that cannot be read gives a silent clip that says why, so a missing sound never stops play.
#pragma once

#include "platform/media/wav.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name; // the file name without folder and extension ("crash"), or the name given in code
    std::string path; // empty for clips made in code
    AudioClipData data;
    std::string error; // why the clip is silent; empty for a good clip

    bool ok() const { return error.empty(); }
    float length() const { return data.lengthSeconds(); }

    static std::shared_ptr<const AudioClip> fromData(std::string name, AudioClipData data);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClipCache {
public:
    // The clip of that file, read on first use. A bad file is logged once and cached as silence.
    AudioClipPtr load(const std::string& path);
    size_t size() const { return clips_.size(); }
    void clear() { clips_.clear(); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

} // namespace engine
