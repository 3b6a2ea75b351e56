/*
 * Logs each start, update and stop of a voice in calls_ and answers questions about the sounds
 * from it. Updates and stops carry only a voice id, so live_ keeps which clip each playing voice
 * has, and its name is put into their log entries. The entries hold references to strings in
 * names_, a deque that only grows at its end, so those strings stay where they are.
 */
#include "platform/media/recording_audio_backend.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::string number(float v) {
    char buf[32];
    // Six significant digits without trailing zeros: 1.0f reads as 1 and 1.4f as 1.4.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string describe(const VoiceSettings& s) {
    std::string out = "volume " + number(s.volume) + " pitch " + number(s.pitch);
    if (s.loop) out += " loop";
    return out;
}

} // namespace

// Room for a run's first sounds, so that the calls of a steady game rarely grow their list.
RecordingAudioBackend::RecordingAudioBackend() { calls_.reserve(1024); }

const std::string& RecordingAudioBackend::nameOf(const AudioClipPtr& clip) {
    static const std::string none;
    if (!clip) return none;
    if (lastName_ && *lastName_ == clip->name) return *lastName_;
    auto known = std::find(names_.begin(), names_.end(), clip->name);
    lastName_ = known != names_.end() ? &*known : &names_.emplace_back(clip->name);
    return *lastName_;
}

void RecordingAudioBackend::startVoice(VoiceId voice, const AudioClipPtr& clip,
                                       const VoiceSettings& settings) {
    const std::string& name = nameOf(clip);
    // Starting a voice that is still live replaces its clip; no stop is logged for the old one.
    if (LiveVoice* v = live(voice)) {
        v->clip = clip;
        v->name = &name;
    } else {
        live_.push_back({voice, clip, &name});
    }
    calls_.push_back({voice, name, settings, Call::Kind::Start});
}

void RecordingAudioBackend::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    calls_.push_back({voice, clipOf(voice), settings, Call::Kind::Update});
}

void RecordingAudioBackend::stopVoice(VoiceId voice) {
    // Logged first, since clipOf finds the name in live_. A voice that is not live is still
    // logged, with an empty name.
    calls_.push_back({voice, clipOf(voice), {}, Call::Kind::Stop});
    LiveVoice* v = live(voice);
    if (!v) return;
    *v = std::move(live_.back());
    live_.pop_back();
}

RecordingAudioBackend::LiveVoice* RecordingAudioBackend::live(VoiceId voice) {
    for (LiveVoice& v : live_)
        if (v.voice == voice) return &v;
    return nullptr;
}

const std::string& RecordingAudioBackend::clipOf(VoiceId voice) const {
    // Static, because the entries in calls_ keep a reference to it.
    static const std::string none;
    for (const LiveVoice& v : live_)
        if (v.voice == voice) return *v.name;
    return none;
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
    // Oldest to newest: each start of the clip picks the voice to follow, and later updates of
    // that voice replace the settings. A start at volume 1 and an update to 0.5 give 0.5.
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
