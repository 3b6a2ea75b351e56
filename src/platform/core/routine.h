// Timed routines as C++20 coroutines. A routine runs at once up to its first wait, then is resumed by
// the scheduler once per frame (after the frame updates) when its wait is over:
//     Routine LevelLoader::loadingScene() { co_await wait(8.0f); ... co_await until(load); }
// Routines belong to a component and end with it.
//
// g++ 12 destroys a lambda written inside a co_await expression twice. Name it first:
//     auto landed = [this] { return ...; };
//     co_await until(landed);
// (`./run test` rejects `co_await until([...`.)
#pragma once

#include "platform/core/recycled.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Condition };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        HX_RECYCLED_ALLOCATION // a routine's frame
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable behind every wait: it records what to wait for in the routine's promise.
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits in game time (scaled), real time, for the next frame, or until a condition holds.
inline RoutineAwait wait(double seconds) { return {{RoutineWait::Kind::GameSeconds, seconds, {}}}; }
inline RoutineAwait waitRealtime(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
inline RoutineAwait nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
inline RoutineAwait until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0, std::move(condition)}};
}

} // namespace engine
