// A scene object: name, tag, layer, active flag, transform and the components it owns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/recycled.h"
#include "platform/core/transform.h"
#include "platform/core/type_lookup.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class Object {
public:
    HX_RECYCLED_ALLOCATION
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing enables the components of the subtree that are enabled; hiding disables them.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    SlotId slot() const { return slot_; }
    ObjectRef ref() const { return ObjectRef(slot_); }
    bool alive() const { return !destroyed_; }
    // A template is never active, updated or found by lookups; copies of it are.
    bool isTemplate() const { return template_; }
    // Objects marked so survive scene changes (the game's few surviving singletons).
    void dontDestroyOnLoad();
    bool survivesSceneChange() const { return survives_; }
    int sceneSerial() const { return sceneSerial_; }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void removeComponent(Component& component); // destroys it

    // The first live component that is a T, in the order they were added.
    template <class T>
    T* getComponent() const {
        return lookups_.get<T>([this]() -> T* {
            for (auto& c : components_)
                if (!c->destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        });
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first; inactive objects are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // The same components in the same order, handed to `f` one by one without gathering them.
    template <class T, class F>
    void forEachComponentInChildren(F&& f, bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* getComponentInParent() const;

    const recycled::Vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Child path lookup: "a/b/c" below this object.
    Object* find(std::string_view path) const;
    // The names from the root down to this object, joined by "/".
    std::string path() const;

private:
    friend class World;
    friend class Component;
    explicit Object(World& world, std::string name);
    void attach(std::unique_ptr<Component> component);
    template <class F>
    void forEachInSubtree(F&& f, bool includeInactive) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool survives_ = false;
    bool destroyed_ = false;
    int sceneSerial_ = 0;
    SlotId slot_;
    Transform transform_;
    recycled::Vector<std::unique_ptr<Component>> components_;
    // getComponent's answers; forgotten whenever a component joins or is destroyed.
    TypeLookupCache lookups_;
};

template <class F>
void Object::forEachInSubtree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!f(*this)) return;
    for (const ObjectRef& child : transform_.children()) {
        if (Object* o = child.get()) o->forEachInSubtree(f, includeInactive);
    }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInSubtree(
        [&](const Object& o) {
            if (found) return false;
            found = o.getComponent<T>();
            return found == nullptr;
        },
        includeInactive || template_);
    return found;
}

template <class T, class F>
void Object::forEachComponentInChildren(F&& f, bool includeInactive) const {
    forEachInSubtree(
        [&](const Object& o) {
            for (auto& c : o.components_)
                if (!c->destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
            return true;
        },
        includeInactive || template_);
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachComponentInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->object() : nullptr)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
