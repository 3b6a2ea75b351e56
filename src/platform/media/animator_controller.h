// The state machine an animator runs: named states that each play a clip, parameters (booleans, and
// triggers that a transition uses up), and transitions between states on parameter conditions and/or
// the end of the clip. Transitions switch at once (no blending). Authored by hand, then shared:
//     AnimatorController c;
//     c.state("Up", raised).state("Down", lowering);       // the first state is where it starts
//     c.transition("Up", "Down").whenTrue("hurdleDown");
//     c.anyState("End").onTrigger("LevelEndTrigger");
//     c.transition("End", "Up").afterClip();
//     animator.controller = c.build();
#pragma once

#include "platform/media/animation_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool initial = false;
};

enum class ConditionMode { IfTrue, IfFalse, Trigger };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IfTrue;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip; // may be empty: the state holds the pose as it is
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kInvalid = -2;
    int from = kInvalid;
    int to = kInvalid;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1; // in clip lengths, counted over loops

    AnimatorTransition& whenTrue(std::string parameter);
    AnimatorTransition& whenFalse(std::string parameter);
    AnimatorTransition& onTrigger(std::string parameter);
    // Only once the state's clip has played that far (1 = to its end).
    AnimatorTransition& afterClip(float normalizedTime = 1);
};

class AnimatorController {
public:
    AnimatorController& boolParameter(std::string name, bool initial = false);
    AnimatorController& trigger(std::string name);
    // States keep the order they are added in; the first one is the start state.
    AnimatorController& state(std::string name, AnimationClipPtr clip = nullptr, float speed = 1);
    // Transitions are tested in the order they are added, those from any state first.
    // Unknown state names are logged and the transition is dropped. The reference is for chaining
    // conditions in the same statement; a later transition may move it.
    AnimatorTransition& transition(std::string_view from, std::string_view to);
    AnimatorTransition& anyState(std::string_view to);
    // Declares the parameters the conditions name but nobody declared (a bool or a trigger as used).
    std::shared_ptr<const AnimatorController> build() const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int stateIndex(std::string_view name) const;     // -1 when absent
    int parameterIndex(std::string_view name) const; // -1 when absent

private:
    int stateOrLog(std::string_view name, std::string_view role) const;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
