#include "platform/media/recording_audio_backend.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string describe(const VoiceSettings& s) {
    std::string out = "volume " + number(s.volume) + " pitch " + number(s.pitch);
    if (s.loop) out += " loop";
    return out;
}

} // namespace

void RecordingAudioBackend::startVoice(VoiceId voice, const AudioClipPtr& clip,
                                       const VoiceSettings& settings) {
    std::string name = clip ? clip->name : std::string();
    auto it = std::find_if(live_.begin(), live_.end(), [voice](const auto& v) { return v.first == voice; });
    if (it != live_.end())
        it->second = clip;
    else
        live_.emplace_back(voice, clip);
    calls_.push_back({Call::Kind::Start, voice, std::move(name), settings});
}

void RecordingAudioBackend::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    calls_.push_back({Call::Kind::Update, voice, clipOf(voice), settings});
}

void RecordingAudioBackend::stopVoice(VoiceId voice) {
    calls_.push_back({Call::Kind::Stop, voice, clipOf(voice), {}});
    auto it = std::find_if(live_.begin(), live_.end(), [voice](const auto& v) { return v.first == voice; });
    if (it == live_.end()) return;
    *it = std::move(live_.back());
    live_.pop_back();
}

const AudioClipPtr* RecordingAudioBackend::liveClip(VoiceId voice) const {
    for (const auto& v : live_)
        if (v.first == voice) return &v.second;
    return nullptr;
}

std::string RecordingAudioBackend::clipOf(VoiceId voice) const {
    const AudioClipPtr* clip = liveClip(voice);
    return clip && *clip ? (*clip)->name : std::string();
}

size_t RecordingAudioBackend::timesPlayed(std::string_view clip) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.kind == Call::Kind::Start && c.clip == clip;
    }));
}

size_t RecordingAudioBackend::liveVoices() const {
    return live_.size();
}

VoiceSettings RecordingAudioBackend::lastSettings(std::string_view clip) const {
    VoiceId voice = 0;
    VoiceSettings last;
    for (const Call& c : calls_) {
        if (c.kind == Call::Kind::Start && c.clip == clip) {
            voice = c.voice;
            last = c.settings;
        } else if (c.kind == Call::Kind::Update && voice != 0 && c.voice == voice) {
            last = c.settings;
        }
    }
    return last;
}

std::vector<std::string> RecordingAudioBackend::lines() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        switch (c.kind) {
        case Call::Kind::Start:
            out.push_back("start " + c.clip + " " + describe(c.settings));
            break;
        case Call::Kind::Update:
            out.push_back("update " + c.clip + " " + describe(c.settings));
            break;
        case Call::Kind::Stop:
            out.push_back("stop " + c.clip);
            break;
        }
    }
    return out;
}

} // namespace engine
