// All objects of one engine: creation, copies of templates, destruction, lookups and the lifecycle
// calls of their components. Destruction takes effect for every lookup and handle at once; memory is
// freed at the end of the frame so code that is running on a destroyed object never dangles.
#pragma once

#include "platform/core/object.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }
    // Destroys every object, templates included (shutdown).
    void clear();

    Object& createObject(std::string name, Transform* parent = nullptr);
    // Templates are authored once and copied; they never run.
    Object& createTemplate(std::string name, Transform* parent = nullptr);
    // Deep copy with the state of the components; references inside the copied tree point to the copies.
    Object& instantiate(const Object& original, Transform* parent = nullptr);
    Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

    void destroy(Object& object);
    void destroy(Object& object, float delaySeconds);
    void destroy(Component& component);

    // Builds several objects whose components must all exist before any of them wakes up.
    void beginBatch();
    void endBatch();

    // Lookups see only live, non-template objects; tag lookups only active ones.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // "root/child/grandchild", from a root object of the loaded scenes (inactive ones included).
    Object* find(std::string_view path) const;
    std::vector<Object*> roots() const;
    // The root handles as kept, templates and objects destroyed this frame included: for walks that
    // must not allocate.
    const std::vector<ObjectRef>& rootRefs() const { return roots_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    size_t objectCount() const;
    // The same as findObjectsOfType, for the few types that are looked up every frame (the renderer's
    // cameras, lights and meshes): the world keeps a list of the type's components from the first call
    // on, so the call visits those rather than every component.
    template <class T, class F>
    void forEachOfType(F&& f, bool includeInactive = false);

    // Scene changes: everything but the survivors goes.
    void destroySceneObjects();
    int sceneSerial() const { return sceneSerial_; }
    void beginScene() { ++sceneSerial_; }

    // Loop phases, called by the engine.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runDelayedDestroys(double now);
    void collectGarbage();

    // Grows whenever a component joins or leaves an object, or an object changes parent: what was
    // found by walking the hierarchy for components (a collider's body) is still right while it stays.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    Object* objectAt(SlotId id) const;
    Component* componentAt(SlotId id) const;

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    struct ObjectSlot {
        std::unique_ptr<Object> object;
        uint32_t serial = 0;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        uint32_t serial = 0;
    };
    struct DelayedDestroy {
        ObjectRef object;
        double due;
    };

    // A kept list of one type's components, by slot.
    struct TypeIndex {
        bool (*matches)(const Component*);
        std::vector<uint32_t> slots;
    };
    template <class T>
    static bool isOfType(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    size_t typeIndex(bool (*matches)(const Component*));
    void unindex(Component& c);

    Object& newObject(std::string name, Transform* parent, bool isTemplate);
    void registerComponent(Object& owner, std::unique_ptr<Component> component);
    void wake(Component& c);
    void notifyEnabled(Component& c);
    void notifyDisabled(Component& c);
    // The hook lists hold every component that may run a hook now (and may hold some that may not:
    // the loops check), sorted by slot, so they run in the order of a scan over all slots.
    void listHooks(Component& c);
    void unlistHooks(Component& c, unsigned hooks = kAllHooks);
    template <class Call>
    void runHookList(std::vector<uint32_t>& list, Call&& call);
    void activeChanged(Object& object);
    void setParent(Object& child, Object* parent);
    void collectSubtree(Object& root, recycled::Vector<Object*>& out) const;
    void destroyComponentNow(Component& c);
    Object& copyTree(const Object& original, Object* parent, std::vector<std::pair<SlotId, SlotId>>& objectMap,
                     std::vector<std::pair<SlotId, SlotId>>& componentMap);
    bool isLiveCandidate(const Object& o, bool includeInactive) const;

    Engine* engine_;
    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    std::vector<ObjectRef> roots_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Object>> freeing_; // empty; its room serves the next freeing
    // A component was removed from a live object since the last clean-up (most frames remove none).
    bool componentsRemoved_ = false;
    recycled::Vector<SlotId> pendingStarts_;
    std::vector<uint32_t> updateList_, fixedUpdateList_;
    uint64_t listChanges_ = 0; // grows at every insertion or removal
    uint64_t hierarchyVersion_ = 0;
    std::vector<TypeIndex> typeIndexes_; // at most 32: a component's `indexed_` bits name them
    // A scene change destroys many trees: their pending calls are cancelled, and the roots list is
    // pruned, once at the end.
    int teardownDepth_ = 0;

    std::vector<DelayedDestroy> delayedDestroys_;
    int batchDepth_ = 0;
    recycled::Vector<ObjectRef> batchObjects_;
    int sceneSerial_ = 0;
    bool shuttingDown_ = false;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (const auto& slot : components_)
        if (slot.component && isLiveCandidate(slot.component->object(), includeInactive))
            if (auto* t = dynamic_cast<T*>(slot.component)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& slot : components_)
        if (slot.component && isLiveCandidate(slot.component->object(), includeInactive))
            if (auto* t = dynamic_cast<T*>(slot.component)) out.push_back(t);
    return out;
}

template <class T, class F>
void World::forEachOfType(F&& f, bool includeInactive) {
    // By position: what `f` creates or destroys changes the list.
    const size_t index = typeIndex(&isOfType<T>);
    for (size_t i = 0; i < typeIndexes_[index].slots.size(); ++i)
        if (Component* c = components_[typeIndexes_[index].slots[i]].component)
            if (isLiveCandidate(c->object(), includeInactive)) f(static_cast<T*>(c));
}

} // namespace engine
