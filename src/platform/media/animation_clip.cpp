/*
 * Builds clips and samples their tracks. The position, rotation and scale builders go through
 * track(), which sorts the keys, and sample() relies on that order for its binary search. The
 * builders return the clip itself so that calls can be chained.
 */
#include "platform/media/animation_clip.h"

#include <algorithm>

namespace engine {

Vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time is now strictly inside the span, so a key exists on both sides. With keys at 0 and
    // 0.4, time 0.1 gives t = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return lerp(prev->value, next->value, t);
}

AnimationClip& AnimationClip::track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Stable, so inner keys with equal times keep their given order and form a jump to the last of
    // them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<Keyframe> keys) {
    return track(std::move(path), AnimatedProperty::LocalPosition, std::move(keys));
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Keyframe> keys) {
    return track(std::move(path), AnimatedProperty::LocalRotation, std::move(keys));
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Keyframe> keys) {
    return track(std::move(path), AnimatedProperty::LocalScale, std::move(keys));
}

AnimationClip& AnimationClip::event(float time, std::string function) {
    AnimationEvent e{time, std::move(function)};
    // Lands after events of the same time, which therefore stay in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
    return *this;
}

} // namespace engine
