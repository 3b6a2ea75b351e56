// A small authored animation: keyframed tracks of local position, rotation (Euler degrees) or scale of
// the animated object or a child below it, read with linear interpolation, and events that name a
// function to call at a given time. Written by hand in scene builders:
//     auto swing = AnimationClip("Swing", 0.8f)
//                      .rotation("Head", {{0.0f, {0, 0, 0}}, {0.4f, {0, 0, -90}}})
//                      .event(0.4f, "Smash")
//                      .build();
#pragma once

#include "platform/core/math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct Keyframe {
    float time = 0;
    Vec3 value;
};

struct AnimationTrack {
    std::string path; // below the animated object, "a/b"; empty for the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys; // sorted by time

    // Held at the first and last key outside their span.
    Vec3 sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time

    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool looping = false)
        : name(std::move(clipName)), length(seconds), loop(looping) {}

    // Keys may come in any order.
    AnimationClip& position(std::string path, std::vector<Keyframe> keys);
    AnimationClip& rotation(std::string path, std::vector<Keyframe> keys);
    AnimationClip& scale(std::string path, std::vector<Keyframe> keys);
    AnimationClip& event(float time, std::string function);
    std::shared_ptr<const AnimationClip> build() const {
        return std::make_shared<const AnimationClip>(*this);
    }

private:
    AnimationClip& track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
