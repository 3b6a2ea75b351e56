/*
 * Each frame, update() binds the run state to the controller, enters state 0 if none is active,
 * takes at most one transition, then moves the clock, poses the objects and fires the events that
 * came due. run_.values runs parallel to controller->parameters(), so bind() has to succeed before
 * either is indexed, and the private steps rely on their callers for that. Event handlers run last
 * because they may switch the state, swap the controller or destroy the component.
 */
#include "platform/media/animator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A long frame over a very short looping clip fires each loop's events, up to this many loops.
constexpr int kMaxLoopsPerFrame = 1000;

} // namespace

// The reset happens on first use after a swap, even from a const getter, as run_ is mutable.
// run_.bound shares ownership of the old controller until then, so a new one cannot sit at the
// same address and pass for it. Subscribed handlers and the warned keys survive the swap.
bool Animator::bind() const {
    if (!controller) return false;
    if (run_.bound != controller) {
        run_.bound = controller;
        run_.values.clear();
        for (const AnimatorParameter& p : controller->parameters())
            run_.values.push_back(p.initial);
        run_.state = -1;
        run_.time = 0;
    }
    return true;
}

void Animator::warnOnce(const std::string& key, const std::string& line) {
    if (run_.warned.insert(key).second) log::warning("animator " + object().path() + ": " + line);
}

void Animator::visit(FieldVisitor& v) {
    v.field("speed", speed);
    if (!bind()) return;
    std::string st = currentState();
    const std::string before = st;
    v.field("state", st);
    // Writing back the same name must not restart the state, so only a changed one reaches play().
    if (st != before && !st.empty()) play(st);
    const auto& params = controller->parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        bool b = run_.values[i] != 0;
        v.field(params[i].name.c_str(), b);
        run_.values[i] = b;
    }
}

void Animator::setBool(std::string_view name, bool value) {
    if (!bind()) {
        warnOnce("controller", "a parameter was set but there is no controller");
        return;
    }
    int i = controller->parameterIndex(name);
    if (i < 0) {
        warnOnce("parameter:" + std::string(name), "no parameter '" + std::string(name) + "'");
        return;
    }
    run_.values[size_t(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    if (!bind()) return false;
    int i = controller->parameterIndex(name);
    return i >= 0 && run_.values[size_t(i)] != 0;
}

EventToken Animator::onEvent(std::string function, std::function<void()> handler) {
    return handlers_[std::move(function)].subscribe(std::move(handler));
}

EventToken Animator::onEvent(std::string function, const Component& owner, std::function<void()> handler) {
    return handlers_[std::move(function)].subscribe(owner, std::move(handler));
}

void Animator::removeEventHandler(std::string_view function, EventToken token) {
    if (auto it = handlers_.find(function); it != handlers_.end()) it->second.unsubscribe(token);
}

const AnimatorState* Animator::state() const {
    if (!bind() || run_.state < 0 || size_t(run_.state) >= controller->states().size()) return nullptr;
    return &controller->states()[size_t(run_.state)];
}

std::string Animator::currentState() const {
    const AnimatorState* s = state();
    return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    // Such a state counts as played once, so an exit time of 1 passes immediately while one of 2
    // is never reached.
    if (!s || !s->clip || s->clip->length <= 0) return 1;
    return float(run_.time / double(s->clip->length));
}

void Animator::play(std::string_view name) {
    int i = bind() ? controller->stateIndex(name) : -1;
    if (i < 0) {
        warnOnce("state:" + std::string(name), "no state '" + std::string(name) + "' to play");
        return;
    }
    enter(i);
}

// Entering the current state again restarts it and still raises the entry count, which advance()
// compares to notice the switch. The index is not checked here; callers pass one they have already
// resolved.
void Animator::enter(int index) {
    run_.state = index;
    run_.time = 0;
    run_.fresh = true;
    ++run_.entered;
}

// An empty list holds, so a transition may depend on exit time alone. Trigger mode is tested like
// IfTrue, and a parameter the controller lacks makes the condition fail.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller->parameterIndex(c.parameter);
        if (i < 0) return false;
        bool value = run_.values[size_t(i)] != 0;
        if (value != (c.mode != ConditionMode::IfFalse)) return false;
    }
    return true;
}

void Animator::takeTransition() {
    for (const AnimatorTransition& t : controller->transitions()) {
        // An any-state transition is skipped while its target is already current; otherwise a bool
        // left true would restart that state every frame. An ordinary transition may lead back to
        // its own state.
        if (t.from == AnimatorTransition::kAnyState ? t.to == run_.state : t.from != run_.state) continue;
        // The small margin absorbs rounding: 0.999995 still passes an exit time of 1.
        if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are used up by the transition they let through.
        for (const AnimatorCondition& c : t.conditions) {
            // The index needs no check, since conditionsHold() has just failed any unknown name.
            // The declared type decides the reset, so a Bool tested through onTrigger() stays set.
            int i = controller->parameterIndex(c.parameter);
            if (controller->parameters()[size_t(i)].type == ParameterType::Trigger)
                run_.values[size_t(i)] = false;
        }
        enter(t.to);
        return;
    }
}

void Animator::applyPose() {
    const AnimatorState* s = state();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    float t = float(run_.time);
    // With a clip of 2 seconds and 5 on the clock, a looping clip is sampled at 1 and a single one
    // holds its end at 2.
    if (clip.length > 0)
        t = clip.loop ? float(std::fmod(run_.time, double(clip.length))) : std::min(t, clip.length);
    for (const AnimationTrack& track : clip.tracks) {
        Object* target = track.path.empty() ? &object() : object().find(track.path);
        if (!target) {
            warnOnce("path:" + track.path,
                     "clip '" + clip.name + "' animates '" + track.path + "', which is not below it");
            continue;
        }
        Vec3 value = track.sample(t);
        Transform& tr = target->transform();
        switch (track.property) {
        case AnimatedProperty::LocalPosition:
            tr.setLocalPosition(value);
            break;
        case AnimatedProperty::LocalRotation:
            tr.setLocalEulerAngles(value);
            break;
        case AnimatedProperty::LocalScale:
            tr.setLocalScale(value);
            break;
        }
    }
}

void Animator::fire(const std::string& function, const std::string& clip) {
    auto it = handlers_.find(function);
    if (it == handlers_.end() || !it->second.hasSubscribers()) {
        warnOnce("event:" + function, "event '" + function + "' of clip '" + clip + "' has no handler");
        return;
    }
    it->second.raise();
}

void Animator::advance(float dt) {
    const AnimatorState* s = state();
    if (!s) return;
    const AnimationClipPtr clip = s->clip; // a handler may swap the controller
    const double from = run_.time;
    const bool fresh = run_.fresh;
    run_.fresh = false;
    // A negative product counts as 0, so the clock can stand still but never runs backwards.
    run_.time += double(std::max(0.0f, dt * s->speed));
    const double to = run_.time;
    applyPose();
    if (!clip || clip->events.empty()) return;

    // Events due in (from, to], or [from, to] right after entering; a looping clip repeats them.
    std::vector<const AnimationEvent*> due;
    auto consider = [&](double at, const AnimationEvent& e) {
        // Leaving out the start keeps an event on a frame boundary from firing twice: at 0.25 it
        // fires in the frame from 0 to 0.25, not in the one from 0.25 to 0.5.
        if ((fresh ? at >= from : at > from) && at <= to) due.push_back(&e);
    };
    const double length = clip->length;
    if (clip->loop && length > 0) {
        // With length 1, from 0.9 and to 2.1, loops 0 to 2 are visited; an event at 0.5 is tried
        // at 0.5, 1.5 and 2.5, and only 1.5 is due.
        long first = long(std::floor(from / length)), last = long(std::floor(to / length));
        last = std::min(last, first + kMaxLoopsPerFrame);
        for (long k = first; k <= last; ++k)
            for (const AnimationEvent& e : clip->events)
                consider(double(k) * length + double(e.time), e);
    } else {
        // The clock runs on after a single clip ends, so events placed beyond its length are
        // filtered out here.
        for (const AnimationEvent& e : clip->events)
            if (e.time <= std::max(clip->length, 0.0f)) consider(e.time, e);
    }
    // The Ref has to be tested before run_ is read, because a handler may have destroyed this
    // component. The pointers in due stay valid through the local clip pointer.
    const Ref<Animator> self(this);
    const unsigned entry = run_.entered;
    for (const AnimationEvent* e : due) {
        fire(e->function, clip->name);
        // A handler may destroy us or switch the state: the rest belongs to a clip no longer playing.
        if (!self || run_.entered != entry) return;
    }
}

void Animator::update() {
    if (!bind() || controller->states().empty()) return;
    if (run_.state < 0) enter(0);
    // Transitions come before the advance, so exit times are judged on the previous frame's clock
    // and a newly entered state receives this frame's whole step.
    takeTransition();
    advance(engine().time().deltaTime() * speed);
}

} // namespace engine
