// Base of every behaviour attached to an object. The engine calls the lifecycle hooks in this order:
// awake (every component of a new tree before any is enabled), onEnable, start (before the first
// frame or physics step of that component), then update / fixedUpdate while enabled and active,
// onDisable when disabled or hidden, and onDestroy once.
#pragma once

#include "platform/core/collision.h"
#include "platform/core/recycled.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/visit.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;
class Transform;
class Engine;

// The per-frame and contact hooks a component type defines, so the world's loops and the physics
// system's calls visit only those that have them.
enum ComponentHook : unsigned {
    kUpdateHook = 1u << 0,
    kFixedUpdateHook = 1u << 1,
    kTriggerEnterHook = 1u << 2,
    kTriggerExitHook = 1u << 3,
    kCollisionEnterHook = 1u << 4,
    kAllHooks = kUpdateHook | kFixedUpdateHook | kTriggerEnterHook | kTriggerExitHook | kCollisionEnterHook,
};

class Component {
public:
    HX_RECYCLED_ALLOCATION
    Component() = default;
    virtual ~Component() = default;
    // Copies take the fields, never the identity, owner or lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void visit(FieldVisitor&) {}
    // Which of update, fixedUpdate and the contact hooks the type overrides (HX_COMPONENT works it
    // out); a type that does not say gets them all called, as always.
    virtual unsigned hooks() const { return kAllHooks; }
    // Whether the type has any of the hooks (as hooks() said when the component joined the world).
    bool hasHook(unsigned hooks) const { return (hooks_ & hooks) != 0; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(const TriggerContact&) {}
    virtual void onTriggerExit(const TriggerContact&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    Object& object() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    SlotId slot() const { return slot_; }
    template <class T>
    Ref<T> refAs() const {
        return Ref<T>(dynamic_cast<const T*>(this));
    }

    // Delayed call of an operation by name; the name is what cancel uses.
    void invoke(std::string_view name, float seconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Timed routines run until they end, are stopped, or their owner dies or is hidden.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

protected:
    // A component with nothing to do in update() can leave the world's update list until it has work
    // again; back, it runs in its old place in the order (fixedUpdate is not affected).
    void pauseUpdates();
    void resumeUpdates();

private:
    friend class World;
    Object* owner_ = nullptr;
    SlotId slot_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // onEnable was called and onDisable not yet
    bool destroyed_ = false;
    unsigned hooks_ = 0;  // hooks(), read once when it joins the world
    unsigned listed_ = 0; // the world's hook lists it is in
    bool updatesPaused_ = false;
    uint32_t indexed_ = 0; // the world's type indexes it is in
};

// The hooks of a type, from where its update, fixedUpdate and contact hooks were last declared (a type
// that inherits Component's own does not have that hook).
template <class Update, class FixedUpdate, class TriggerEnter, class TriggerExit, class CollisionEnter>
constexpr unsigned hookMask() {
    using Base = void (Component::*)();
    using TriggerBase = void (Component::*)(const TriggerContact&);
    using CollisionBase = void (Component::*)(const Collision&);
    return (std::is_same_v<Update, Base> ? 0u : unsigned(kUpdateHook)) |
           (std::is_same_v<FixedUpdate, Base> ? 0u : unsigned(kFixedUpdateHook)) |
           (std::is_same_v<TriggerEnter, TriggerBase> ? 0u : unsigned(kTriggerEnterHook)) |
           (std::is_same_v<TriggerExit, TriggerBase> ? 0u : unsigned(kTriggerExitHook)) |
           (std::is_same_v<CollisionEnter, CollisionBase> ? 0u : unsigned(kCollisionEnterHook));
}

// Declares the boilerplate of a concrete component: its type name and copying.
#define HX_COMPONENT(Type)                                                                     \
public:                                                                                        \
    static constexpr const char* kTypeName = #Type;                                            \
    const char* typeName() const override { return kTypeName; }                                \
    std::unique_ptr<::engine::Component> clone() const override { return std::make_unique<Type>(*this); } \
    unsigned hooks() const override {                                                          \
        return ::engine::hookMask<decltype(&Type::update), decltype(&Type::fixedUpdate),       \
                                  decltype(&Type::onTriggerEnter), decltype(&Type::onTriggerExit), \
                                  decltype(&Type::onCollisionEnter)>();                        \
    }                                                                                          \
                                                                                               \
private:

template <class T>
void FieldVisitor::field(const char* name, Ref<T>& v) {
    visitComponent(name, v, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
}

} // namespace engine
