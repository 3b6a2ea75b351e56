// Runs an animator controller on its object every frame: takes at most one transition, advances the
// state's clip, writes the animated local placements and calls the handlers of the clip's events.
// Disabling the component freezes everything where it is; parameters can still be set meanwhile.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/media/animator_controller.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
    HX_COMPONENT(Animator)
public:
    AnimatorControllerPtr controller;
    float speed = 1;

    // The speed, the current state by name and every parameter by its name.
    void visit(FieldVisitor& v) override;
    void update() override;

    // Unknown parameters are logged and ignored. Both kinds can be written either way; the kind only
    // decides whether a transition uses the value up.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name) { setBool(name, true); }
    void resetTrigger(std::string_view name) { setBool(name, false); }

    // The handlers an event of that function name calls, in the order they were added. A handler
    // with an owner is skipped once the owner is destroyed. Copies of the animator have none.
    EventToken onEvent(std::string function, std::function<void()> handler);
    EventToken onEvent(std::string function, const Component& owner, std::function<void()> handler);
    void removeEventHandler(std::string_view function, EventToken token);

    // Jumps to a state and plays its clip from the start (logged when there is no such state).
    void play(std::string_view state);
    // Empty before the first frame and without a controller.
    std::string currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    // Seconds in the current state, counted over loops.
    float stateTime() const { return float(run_.time); }
    // The state's time in clip lengths (1 = the clip has played once); 1 for a state without a clip.
    float normalizedTime() const;

private:
    // Copies (of templates) start afresh from the controller's initial values.
    struct Run {
        AnimatorControllerPtr bound; // the controller the values below belong to
        std::vector<char> values;
        int state = -1;
        double time = 0; // over loops, so long play keeps its precision
        bool fresh = false;   // just entered: events at the very start still fire
        unsigned entered = 0; // counts state entries, so a handler that switches state stops the rest
        std::set<std::string> warned;
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) { return *this; }
    };
    bool bind() const;
    void enter(int state);
    bool conditionsHold(const AnimatorTransition& t) const;
    void takeTransition();
    void applyPose();
    void advance(float dt);
    void fire(const std::string& function, const std::string& clip);
    const AnimatorState* state() const;
    void warnOnce(const std::string& key, const std::string& line);

    mutable Run run_;
    std::map<std::string, Event<>, std::less<>> handlers_;
};

} // namespace engine
