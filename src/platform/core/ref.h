// Handles to objects and components: a slot index plus a serial that is unique for the whole process,
// so a handle to something destroyed (or from an earlier engine) reads as absent instead of dangling.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;
class Component;

struct SlotId {
    uint32_t index = 0;
    uint32_t serial = 0; // 0 = no target
    constexpr bool operator==(const SlotId&) const = default;
    constexpr uint64_t key() const { return (uint64_t(serial) << 32) | index; }
};

// A serial never handed out before in this process (never 0), for handles of any kind.
uint32_t nextProcessSerial();

// Resolvers live in the engine context (world.cpp); they return null for stale ids.
Object* resolveObject(SlotId id);
Component* resolveComponent(SlotId id);
// Where resolveComponent looks now, and how many component slots have been freed in this process: while
// both stand, an id resolves as it did.
struct ComponentResolution {
    const void* world = nullptr;
    uint64_t freed = 0;
    bool operator==(const ComponentResolution&) const = default;
};
ComponentResolution componentResolution();

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(SlotId id) : id_(id) {}
    ObjectRef(const Object* object); // NOLINT: implicit on purpose, handles are made from live objects

    Object* get() const { return id_.serial ? resolveObject(id_) : nullptr; }
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    SlotId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

private:
    SlotId id_;
};

// Untyped component handle; used by field visiting to remap references in copies.
class ComponentRefBase {
public:
    ComponentRefBase() = default;
    explicit ComponentRefBase(SlotId id) : id_(id) {}
    Component* getBase() const { return id_.serial ? resolveComponent(id_) : nullptr; }
    SlotId id() const { return id_; }
    void setId(SlotId id) { id_ = id; }
    void reset() { id_ = {}; }
    bool operator==(const ComponentRefBase& o) const { return id_ == o.id_; }

protected:
    SlotId id_;
};

SlotId slotOf(const Component* component);

template <class T>
class Ref : public ComponentRefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* component) : ComponentRefBase(component ? slotOf(component) : SlotId{}) {} // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ComponentRefBase(other.id()) {} // NOLINT

    T* get() const { return static_cast<T*>(getBase()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
};

} // namespace engine

template <>
struct std::hash<engine::ObjectRef> {
    size_t operator()(const engine::ObjectRef& r) const noexcept { return std::hash<uint64_t>()(r.id().key()); }
};
