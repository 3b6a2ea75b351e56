/*
 * Gathers states, parameters and transitions through chained calls, then build() turns them into a
 * shared, read-only controller. State names are resolved to indices as soon as a transition is
 * added, so the states must be added first. Parameters stay names until they are looked up, so
 * they may be declared later or left for build() to add.
 */
#include "platform/media/animator_controller.h"

#include "platform/core/log.h"

#include <algorithm>

namespace engine {

AnimatorTransition& AnimatorTransition::whenTrue(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::IfTrue});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenFalse(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::IfFalse});
    return *this;
}

AnimatorTransition& AnimatorTransition::onTrigger(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::Trigger});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterClip(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorController& AnimatorController::boolParameter(std::string name, bool initial) {
    parameters_.push_back({std::move(name), ParameterType::Bool, initial});
    return *this;
}

AnimatorController& AnimatorController::trigger(std::string name) {
    parameters_.push_back({std::move(name), ParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::state(std::string name, AnimationClipPtr clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

// The first match wins, so a second state with the same name cannot be reached by name.
int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

// A failed lookup must not return -1, which is kAnyState: a misspelled source would then become a
// transition from every state.
int AnimatorController::stateOrLog(std::string_view name, std::string_view role) const {
    int i = stateIndex(name);
    if (i < 0)
        log::error("animator controller: no state '" + std::string(name) + "' for the " + std::string(role) +
                   " of a transition; the transition is dropped");
    return i < 0 ? AnimatorTransition::kInvalid : i;
}

// A transition with an unknown state is stored all the same, so the returned reference can take
// conditions; build() removes it.
AnimatorTransition& AnimatorController::transition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = stateOrLog(from, "source");
    t.to = stateOrLog(to, "target");
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::anyState(std::string_view to) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = stateOrLog(to, "target");
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

// Works on a copy, so this object can be extended and built again without changing controllers
// handed out earlier.
std::shared_ptr<const AnimatorController> AnimatorController::build() const {
    auto built = std::make_shared<AnimatorController>(*this);
    std::erase_if(built->transitions_, [](const AnimatorTransition& t) {
        return t.from == AnimatorTransition::kInvalid || t.to == AnimatorTransition::kInvalid;
    });
    // From any state first, each group in authored order.
    std::stable_partition(
        built->transitions_.begin(), built->transitions_.end(),
        [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    // This runs after the invalid transitions are gone, so they declare nothing. The first use in
    // the sorted order fixes the type: a name met first in whenTrue() and later in onTrigger()
    // becomes a Bool, and no transition uses it up.
    for (const AnimatorTransition& t : built->transitions_)
        for (const AnimatorCondition& c : t.conditions)
            if (built->parameterIndex(c.parameter) < 0) {
                if (c.mode == ConditionMode::Trigger)
                    built->trigger(c.parameter);
                else
                    built->boolParameter(c.parameter);
            }
    return built;
}

} // namespace engine
