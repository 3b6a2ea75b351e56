/*
 * Owns the objects and components of an engine and runs their lives from creation through awake,
 * enable, start and updates to destruction. Both kinds live in slot tables, and a handle is a slot
 * index with a serial that must match, so freeing a slot makes old handles read absent at once
 * while the memory waits for collectGarbage(). A batch holds back awake and enable until a whole
 * tree is built and placed. Hooks may create, destroy or disable other things at nearly any point,
 * which is why the loops here work on copies, handles or sorted slot lists.
 */
#include "platform/core/world.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

using SlotMap = std::vector<std::pair<SlotId, SlotId>>;

// Compares the originals alone, so copyOf() can search with an empty second half.
bool keyLess(const std::pair<SlotId, SlotId>& a, const std::pair<SlotId, SlotId>& b) {
    return a.first.key() < b.first.key();
}

// The copy of `from`, in a map sorted by keyLess; nothing when it lies outside the copied tree.
const SlotId* copyOf(const SlotMap& map, SlotId from) {
    auto it = std::lower_bound(map.begin(), map.end(), std::pair<SlotId, SlotId>{from, {}}, keyLess);
    return it != map.end() && it->first.key() == from.key() ? &it->second : nullptr;
}

// Rewrites references that point into a copied tree so they point at the copies.
class RemapVisitor : public FieldVisitorBase {
public:
    // Keeps references to both maps: they must outlive the visitor and already be sorted by
    // keyLess, or the binary search in copyOf() misses entries.
    RemapVisitor(const SlotMap& objects, const SlotMap& components) : objects_(objects), components_(components) {}
    bool visitsValues() const override { return false; }
    void visitObject(const char*, ObjectRef& v) override {
        // A reference to something outside the copied tree has no entry and stays as it is, so the
        // copy shares that target with the original.
        if (const SlotId* to = copyOf(objects_, v.id())) v = ObjectRef(*to);
    }
    void visitComponent(const char*, ComponentRefBase& v, bool (*)(const Component*)) override {
        if (const SlotId* to = copyOf(components_, v.id())) v.setId(*to);
    }

private:
    const SlotMap& objects_;
    const SlotMap& components_;
};

} // namespace

// Serials are unique in the process, so a handle never matches a later occupant of its slot.
uint32_t nextProcessSerial() {
    static uint32_t serial = 0;
    ++serial;
    // Zero marks a free slot, so the count goes from 4294967295 on to 1.
    if (serial == 0) ++serial;
    return serial;
}

Object* resolveObject(SlotId id) {
    Engine* e = Engine::currentOrNull();
    return e && e->hasWorld() ? e->world().objectAt(id) : nullptr;
}

namespace {
// Grows with each component slot freed, in whichever world. componentResolution() hands it out
// beside the current world, so a caller can tell whether a slot was freed or the world switched
// since it last looked.
uint64_t g_componentSlotsFreed = 0;
} // namespace

Component* resolveComponent(SlotId id) {
    Engine* e = Engine::currentOrNull();
    return e && e->hasWorld() ? e->world().componentAt(id) : nullptr;
}

ComponentResolution componentResolution() {
    Engine* e = Engine::currentOrNull();
    return {e && e->hasWorld() ? static_cast<const void*>(&e->world()) : nullptr, g_componentSlotsFreed};
}

SlotId slotOf(const Component* component) { return component ? component->slot() : SlotId{}; }

ObjectRef::ObjectRef(const Object* object) : id_(object ? object->slot() : SlotId{}) {}

World::World(Engine& engine) : engine_(&engine) {
    // Room for a busy frame's destroys, so that the first ones ask the heap for nothing.
    delayedDestroys_.reserve(64);
    deadObjects_.reserve(64);
    freeing_.reserve(64);
}

World::~World() { clear(); }

void World::clear() {
    shuttingDown_ = true;
    // While this is above zero, destroy() leaves roots_ and the scheduler alone. Both are then
    // swept once below instead of once for every root.
    ++teardownDepth_;
    // roots() returns a list of its own, so hooks may change roots_ meanwhile. A root that a hook
    // has already destroyed makes destroy() return at once.
    for (Object* root : roots()) destroy(*root);
    for (auto& slot : objects_)
        if (slot.object && slot.serial) destroy(*slot.object); // templates and anything left
    --teardownDepth_;
    if (teardownDepth_ == 0) {
        std::erase_if(roots_, [](const ObjectRef& r) { return !r.alive(); });
        engine_->scheduler().cancelDeadOwners();
    }
    collectGarbage();
}

Object* World::objectAt(SlotId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    // The index alone is not enough: after slot 3 is reused under serial 40, a handle with index 3
    // and serial 17 gets null. The test against zero keeps an empty handle from matching a free
    // slot.
    return s.serial == id.serial && s.serial != 0 ? s.object.get() : nullptr;
}

Component* World::componentAt(SlotId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.serial == id.serial && s.serial != 0 ? s.component : nullptr;
}

Object& World::newObject(std::string name, Transform* parent, bool isTemplate) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    slot.serial = nextProcessSerial();
    slot.object.reset(new Object(*this, std::move(name)));
    Object& o = *slot.object;
    o.slot_ = {index, slot.serial};
    o.sceneSerial_ = sceneSerial_;
    o.template_ = isTemplate;
    if (parent) {
        setParent(o, &parent->object());
        // Anything created below a template is a template too, whatever the caller asked for, and
        // therefore stays inactive.
        o.template_ = o.template_ || parent->object().template_;
    } else {
        roots_.push_back(o.ref());
    }
    o.activeInHierarchy_ = !o.template_ && o.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    // Remembered so that endBatch() can find the components that registerComponent() did not wake.
    if (batchDepth_ > 0) batchObjects_.push_back(o.ref());
    return o;
}

Object& World::createObject(std::string name, Transform* parent) { return newObject(std::move(name), parent, false); }

Object& World::createTemplate(std::string name, Transform* parent) {
    return newObject(std::move(name), parent, true);
}

// Takes ownership and gives the component its slot, its place in the type lists and, if the owner
// is active and no batch is open, its awake and enable calls. The owner and slot are set before
// any hook runs, because hooks may ask for them.
void World::registerComponent(Object& owner, std::unique_ptr<Component> component) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    slot.serial = nextProcessSerial();
    slot.component = component.get();
    component->owner_ = &owner;
    component->slot_ = {index, slot.serial};
    Component& c = *component;
    c.hooks_ = c.hooks();
    ++hierarchyVersion_;
    for (size_t i = 0; i < typeIndexes_.size(); ++i) {
        TypeIndex& t = typeIndexes_[i];
        if (!t.matches(&c)) continue;
        // A recycled slot can be lower than those already listed, so the index is put in its
        // sorted place: 5 goes into 2, 9 as 2, 5, 9. unindex() relies on this order for its
        // search.
        t.slots.insert(std::lower_bound(t.slots.begin(), t.slots.end(), index), index);
        c.indexed_ |= 1u << i;
    }
    owner.components_.push_back(std::move(component));
    owner.lookups_.forget();
    if (batchDepth_ > 0 || !owner.activeInHierarchy_) return; // woken by endBatch or on activation
    wake(c);
    if (c.enabled_) notifyEnabled(c);
}

void World::wake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so that an activation caused by awake() itself does not wake the
    // component a second time.
    c.awoken_ = true;
    c.awake();
}

// Requires a component that has awoken, and does nothing if it has already been told. The start is
// left to runStarts(); a component that has started before is not queued again, so enabling it
// anew brings onEnable() without start().
void World::notifyEnabled(Component& c) {
    if (c.enableNotified_ || c.destroyed_ || !c.awoken_) return;
    c.enableNotified_ = true;
    listHooks(c);
    c.onEnable();
    if (!c.started_) pendingStarts_.push_back(c.slot_);
}

void World::notifyDisabled(Component& c) {
    // Done before the test below, because activeChanged() can list a component during a batch that
    // was not yet told it is enabled.
    unlistHooks(c);
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.onDisable();
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    // Just the outermost end does the work: the instantiate() that takes a position goes to depth
    // 2 and back to 1 inside, then reaches 0 after placing the copy. An end without a begin is
    // ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Taken out first, so that a batch opened by one of the hooks below collects its own objects.
    recycled::Vector<ObjectRef> objects = std::move(batchObjects_);
    batchObjects_.clear();
    // Every component of the batch wakes before any is enabled.
    recycled::Vector<Component*> woken;
    for (const ObjectRef& ref : objects) {
        Object* o = ref.get();
        if (!o || !o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (!c->awoken_ && !c->destroyed_) woken.push_back(c.get());
    }
    // Slots rather than pointers, since an awake() may destroy other components of the batch;
    // componentAt() then gives null for them.
    recycled::Vector<SlotId> ids;
    for (Component* c : woken) ids.push_back(c->slot_);
    for (SlotId id : ids)
        if (Component* c = componentAt(id)) wake(*c);
    for (SlotId id : ids)
        if (Component* c = componentAt(id))
            if (c->enabled_ && c->object().activeInHierarchy_) notifyEnabled(*c);
}

void World::activeChanged(Object& root) {
    // Recompute the subtree's hierarchy flags and tell the components whose state changed.
    recycled::Vector<Object*> subtree;
    // The list has parents before children, so the parent's flag read in the loop below is already
    // the new one. A root counts as having an active parent.
    collectSubtree(root, subtree);
    recycled::Vector<Object*> shown, hidden;
    for (Object* o : subtree) {
        Transform* parent = o->transform_.parent();
        bool parentActive = parent ? parent->object().activeInHierarchy_ : true;
        bool now = !o->template_ && o->activeSelf_ && parentActive;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        (now ? shown : hidden).push_back(o);
    }
    // Shown in a batch, an enabled component that has started runs without a new onEnable.
    for (Object* o : shown)
        for (auto& c : o->components_) listHooks(*c);
    if (batchDepth_ > 0) return;
    for (Object* o : hidden) {
        engine_->scheduler().stopAllOfObject(o->slot_);
        // Counts by index and asks for the size again each time, because onDisable() may add
        // components and move the list's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) notifyDisabled(*o->components_[i]);
    }
    // A snapshot of handles, as hooks can destroy components or hide objects again. For this
    // reason the active and enabled flags are also read anew just before each call.
    recycled::Vector<SlotId> ids;
    for (Object* o : shown)
        for (auto& c : o->components_) ids.push_back(c->slot_);
    for (SlotId id : ids)
        if (Component* c = componentAt(id))
            if (c->object().activeInHierarchy_) wake(*c);
    for (SlotId id : ids)
        if (Component* c = componentAt(id))
            if (c->enabled_ && c->object().activeInHierarchy_) notifyEnabled(*c);
}

// The bare relinking: it checks for no cycle, keeps no world placement and updates no active
// flags. Transform::setParent() adds these around it, while newObject() sets the flags itself.
void World::setParent(Object& child, Object* parent) {
    // An object without a living parent is looked for among the roots. A new object is in neither
    // list yet, and erasing it then simply finds nothing.
    if (Object* old = child.transform_.parent_.get()) {
        std::erase(old->transform_.children_, child.ref());
    } else {
        std::erase(roots_, child.ref());
    }
    child.transform_.parent_ = parent ? parent->ref() : ObjectRef{};
    child.transform_.parentTransform_ = parent ? &parent->transform_ : nullptr;
    // The local values are the same but the chain above is not, so the cached world values must be
    // marked stale.
    child.transform_.changed();
    ++hierarchyVersion_;
    if (parent)
        parent->transform_.children_.push_back(child.ref());
    else
        roots_.push_back(child.ref());
}

// The output doubles as the queue: objects are appended while the index walks on, which gives R,
// A, B, C for a root R with children A and B and a grandchild C under A. Callers rely on parents
// coming first and pass an empty list.
void World::collectSubtree(Object& root, recycled::Vector<Object*>& out) const {
    out.push_back(&root);
    for (size_t i = 0; i < out.size(); ++i)
        for (const ObjectRef& child : out[i]->transform_.children_)
            if (Object* c = child.get()) out.push_back(c);
}

// Copies one object with its components, then its children in order, noting each original with its
// copy. References inside the copied components still point where clone() left them until
// instantiate() remaps them.
Object& World::copyTree(const Object& original, Object* parent, std::vector<std::pair<SlotId, SlotId>>& objectMap,
                        std::vector<std::pair<SlotId, SlotId>>& componentMap) {
    // The copy of a template is an ordinary object unless it is hung below another template.
    Object& copy = newObject(original.name_, parent ? &parent->transform_ : nullptr, false);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = false; // settled once the whole copy exists
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    objectMap.push_back({original.slot_, copy.slot_});
    for (const auto& c : original.components_) {
        // A removed component stays in its owner's list until collectGarbage(), and must not come
        // back to life in a copy.
        if (c->destroyed_) continue;
        std::unique_ptr<Component> clone = c->clone();
        Component& cc = *clone;
        ++batchDepth_; // registration must not wake it yet
        registerComponent(copy, std::move(clone));
        --batchDepth_;
        componentMap.push_back({c->slot_, cc.slot_});
    }
    for (const ObjectRef& child : original.transform_.children_)
        if (Object* c = child.get()) copyTree(*c, &copy, objectMap, componentMap);
    return copy;
}

// Works in four steps: copy the tree, redirect its references, settle the active flags, then wake
// it by ending the batch. References wait for the complete tree because an early part may point at
// one copied later.
Object& World::instantiate(const Object& original, Transform* parent) {
    beginBatch();
    // Sorted maps rather than hash maps: a copy of a piece of many parts makes no allocation per part.
    std::vector<std::pair<SlotId, SlotId>> objectMap, componentMap;
    objectMap.reserve(64);
    componentMap.reserve(128);
    Object& copy = copyTree(original, parent ? &parent->object() : nullptr, objectMap, componentMap);
    std::sort(objectMap.begin(), objectMap.end(), keyLess);
    // A second list for searching, since sorting componentMap itself would lose the order in which
    // the components were made.
    std::vector<std::pair<SlotId, SlotId>> components = componentMap;
    std::sort(components.begin(), components.end(), keyLess);
    RemapVisitor remap(objectMap, components);
    // In the order the copies were made, as before.
    for (auto& [from, to] : componentMap)
        if (Component* c = componentAt(to)) c->visit(remap);
    // Settle the active flags of the copy now that it hangs in place.
    recycled::Vector<Object*> subtree;
    collectSubtree(copy, subtree);
    for (Object* o : subtree) {
        Transform* p = o->transform_.parent();
        // Set directly instead of through activeChanged(), as no component has been woken yet and
        // endBatch() does the telling. Parents come first in the list, so their flags are final
        // here.
        o->activeInHierarchy_ = !o->template_ && o->activeSelf_ && (!p || p->object().activeInHierarchy_);
    }
    endBatch();
    return copy;
}

Object& World::instantiate(const Object& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    // Placed before it wakes, so its components see their final placement.
    beginBatch();
    Object& copy = instantiate(original, parent);
    // Both values are in world space, and the setters turn them into local ones when there is a
    // parent.
    copy.transform_.setPosition(position);
    copy.transform_.setRotation(rotation);
    endBatch();
    return copy;
}

void World::destroy(Object& object) {
    if (object.destroyed_) return;
    recycled::Vector<Object*> subtree;
    collectSubtree(object, subtree);
    ++hierarchyVersion_;
    for (Object* o : subtree) {
        // The whole subtree is marked before any hook runs, so a hook that destroys one of these
        // objects again returns at once.
        o->destroyed_ = true;
        // Its cache is no longer kept up to date: reads go through to the parents from now on.
        o->transform_.stale_ = true;
        ++o->transform_.worldVersion_;
    }
    // Disable, then destroy: every component is still reachable while the tree says goodbye.
    for (Object* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) notifyDisabled(*o->components_[i]);
    for (Object* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            // Repeated because an onDisable() above may have caused the component to be listed
            // again. Once destroyed_ is set, listHooks() refuses it.
            unlistHooks(c);
            unindex(c);
            c.destroyed_ = true;
            o->lookups_.forget();
            // A component that never awoke, such as one on a template, gets no farewell either.
            if (c.awoken_) c.onDestroy();
        }
    // Unhook from the hierarchy and invalidate every handle.
    if (Object* parent = object.transform_.parent_.get())
        std::erase(parent->transform_.children_, object.ref());
    else if (teardownDepth_ == 0)
        std::erase(roots_, object.ref());
    for (Object* o : subtree) {
        for (auto& c : o->components_) {
            ComponentSlot& cs = components_[c->slot_.index];
            cs.component = nullptr;
            cs.serial = 0;
            ++g_componentSlotsFreed;
            freeComponents_.push_back(c->slot_.index);
        }
        ObjectSlot& os = objects_[o->slot_.index];
        // The memory is kept until collectGarbage(), since a hook further up the call stack may
        // belong to this very object. The slot can be reused at once, as a new occupant gets
        // another serial.
        deadObjects_.push_back(std::move(os.object));
        os.serial = 0;
        freeObjects_.push_back(o->slot_.index);
    }
    // Their handles read absent now, which is how the scheduler knows what was theirs.
    if (teardownDepth_ == 0) engine_->scheduler().cancelDeadOwners();
}

void World::destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        destroy(object);
        return;
    }
    // Counted in scaled game time, so it does not run down while the game is held: asked at 10.0
    // with a delay of 2.5, it falls due at 12.5.
    delayedDestroys_.push_back({object.ref(), engine_->time().time + delaySeconds});
}

void World::destroy(Component& component) { destroyComponentNow(component); }

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    notifyDisabled(c);
    unlistHooks(c);
    unindex(c);
    c.destroyed_ = true;
    c.owner_->lookups_.forget();
    ++hierarchyVersion_;
    if (c.awoken_) c.onDestroy();
    // Work scheduled by this component is found by its slot, and has to be cancelled by hand as
    // its object lives on.
    engine_->scheduler().cancelInvokes(c.slot_);
    engine_->scheduler().stopAll(c.slot_);
    ComponentSlot& cs = components_[c.slot_.index];
    cs.component = nullptr;
    cs.serial = 0;
    ++g_componentSlotsFreed;
    freeComponents_.push_back(c.slot_.index);
    // Tells collectGarbage() to look through the live objects' lists, a scan it otherwise saves.
    componentsRemoved_ = true;
    // The component's memory stays with its object until the end of the frame.
}

void World::runDelayedDestroys(double now) {
    if (delayedDestroys_.empty()) return;
    recycled::Vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!d.object.alive()) return true;
        // The small margin absorbs rounding: 0.1 + 0.2 gives slightly more than 0.3, and would
        // otherwise wait for another frame when the clock says 0.3.
        if (d.due > now + 1e-9) return false;
        // Collected first and destroyed afterwards, because a hook may ask for another delayed
        // destroy while the list is being filtered. The handle is resolved again below, as one
        // destroy can take a later entry with it.
        due.push_back(d);
        return true;
    });
    for (auto& d : due)
        if (Object* o = d.object.get()) destroy(*o);
}

// What survives is decided at the root: a child goes with its root even if it is marked to survive
// itself.
void World::destroySceneObjects() {
    ++teardownDepth_;
    for (Object* root : roots())
        if (!root->survives_) destroy(*root);
    // Templates are roots too, but roots() skips them.
    for (auto& slot : objects_)
        if (slot.object && slot.serial && slot.object->template_ && !slot.object->survives_ &&
            !slot.object->transform_.parent_.alive())
            destroy(*slot.object);
    --teardownDepth_;
    // Within an outer teardown, such as one whose hook led here, the sweep is left to the
    // outermost.
    if (teardownDepth_ == 0) {
        std::erase_if(roots_, [](const ObjectRef& r) { return !r.alive(); });
        engine_->scheduler().cancelDeadOwners();
    }
    delayedDestroys_.clear();
}

void World::runStarts() {
    // Goes on until nothing is queued, so a component that a start() creates or enables is started
    // in the same pass.
    while (!pendingStarts_.empty()) {
        recycled::Vector<SlotId> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (SlotId id : batch) {
            Component* c = componentAt(id);
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue; // queued again when enabled
            // Set before start(), so a duplicate entry in the queue or a disabling and enabling
            // inside start() does not run it twice.
            c->started_ = true;
            listHooks(*c);
            c->start();
        }
    }
}

// Finds the list for a type test, or builds it on first use. The test's function pointer is the
// key, so callers must pass the same function for the same type.
size_t World::typeIndex(bool (*matches)(const Component*)) {
    for (size_t i = 0; i < typeIndexes_.size(); ++i)
        if (typeIndexes_[i].matches == matches) return i;
    // A component notes its lists as bits of a 32-bit number, and a 33rd list would have no bit.
    if (typeIndexes_.size() >= 32) {
        log::error("the world keeps lists of 32 component types at the most");
        std::abort();
    }
    const uint32_t bit = 1u << typeIndexes_.size();
    TypeIndex& t = typeIndexes_.emplace_back(TypeIndex{matches, {}});
    // Walking the slots upwards leaves the new list sorted without further work.
    for (uint32_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].component; c && matches(c)) {
            t.slots.push_back(i);
            c->indexed_ |= bit;
        }
    return typeIndexes_.size() - 1;
}

void World::unindex(Component& c) {
    // Stops as soon as no bit is left, so a component in no list costs one compare. Needs slot_ to
    // be unchanged, as the entry is searched by index.
    for (size_t i = 0; c.indexed_ != 0 && i < typeIndexes_.size(); ++i) {
        if (!(c.indexed_ & (1u << i))) continue;
        c.indexed_ &= ~(1u << i);
        auto& slots = typeIndexes_[i].slots;
        auto it = std::lower_bound(slots.begin(), slots.end(), c.slot_.index);
        if (it != slots.end() && *it == c.slot_.index) slots.erase(it);
    }
}

// Can be called again without harm, since a hook already noted in listed_ is skipped. A component
// with paused updates stays out of the update list but still gets its fixed updates.
void World::listHooks(Component& c) {
    if (c.destroyed_) return;
    auto add = [&](std::vector<uint32_t>& list, unsigned hook) {
        if (!(c.hooks_ & hook) || (c.listed_ & hook)) return;
        if (hook == kUpdateHook && c.updatesPaused_) return;
        c.listed_ |= hook;
        list.insert(std::lower_bound(list.begin(), list.end(), c.slot_.index), c.slot_.index);
        // Lets a running runHookList() notice that positions in its list may have shifted.
        ++listChanges_;
    };
    add(updateList_, kUpdateHook);
    add(fixedUpdateList_, kFixedUpdateHook);
}

void World::unlistHooks(Component& c, unsigned hooks) {
    auto remove = [&](std::vector<uint32_t>& list, unsigned hook) {
        if (!(hooks & hook) || !(c.listed_ & hook)) return;
        c.listed_ &= ~hook;
        auto it = std::lower_bound(list.begin(), list.end(), c.slot_.index);
        if (it != list.end() && *it == c.slot_.index) list.erase(it);
        ++listChanges_;
    };
    remove(updateList_, kUpdateHook);
    remove(fixedUpdateList_, kFixedUpdateHook);
}

template <class Call>
void World::runHookList(std::vector<uint32_t>& list, Call&& call) {
    // As a scan over the slots there were when the loop began: a hook that lists or unlists others
    // moves the loop on to the next slot after the one just run, wherever that now stands.
    const size_t slots = components_.size();
    size_t at = 0;
    while (at < list.size()) {
        const uint32_t index = list[at];
        if (index >= slots) break;
        const uint64_t changes = listChanges_;
        Component* c = components_[index].component;
        // isActiveAndEnabled(), without the call.
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) call(*c);
        // Suppose 2, 5, 9 are listed and slot 5 unlists 2 while running. The list is then 5, 9,
        // and the search for the first index above 5 finds 9 at position 1; simply stepping on to
        // position 2 would have skipped it.
        if (listChanges_ == changes)
            ++at;
        else
            at = size_t(std::upper_bound(list.begin(), list.end(), index) - list.begin());
    }
}

void World::runFixedUpdate() {
    runHookList(fixedUpdateList_, [](Component& c) { c.fixedUpdate(); });
}

void World::runUpdate() {
    runHookList(updateList_, [](Component& c) { c.update(); });
}

// Releases the memory of what was destroyed, so plain pointers to it end here. No hook of a
// destroyed object or component may still be running.
void World::collectGarbage() {
    // Components removed from live objects.
    if (componentsRemoved_) {
        // Cleared before the sweep, so a removal made by a destructor raises it again for the next
        // collection.
        componentsRemoved_ = false;
        for (auto& slot : objects_) {
            if (!slot.object || !slot.serial) continue;
            auto& list = slot.object->components_;
            if (std::any_of(list.begin(), list.end(), [](const auto& c) { return c->destroyed_; }))
                std::erase_if(list, [](const auto& c) { return c->destroyed_; });
            slot.object->lookups_.forget();
        }
    }
    // Freeing can run destructors that destroy more; loop until settled.
    // The two lists trade places and keep their room; one freed inside another's freeing finds the
    // kept one taken and starts an empty one.
    while (!deadObjects_.empty()) {
        std::vector<std::unique_ptr<Object>> dead = std::move(freeing_);
        dead.swap(deadObjects_);
        // Destructors run here. Whatever they destroy goes into deadObjects_, which the swap left
        // empty, and the loop picks it up on its next round.
        dead.clear();
        freeing_ = std::move(dead);
    }
}

bool World::isLiveCandidate(const Object& o, bool includeInactive) const {
    if (o.destroyed_ || o.template_) return false;
    return includeInactive || o.activeInHierarchy_;
}

// Returns the match in the lowest slot, which need not be the oldest object because slots are
// reused. Inactive objects and templates are passed over.
Object* World::findWithTag(std::string_view tag) const {
    for (const auto& slot : objects_)
        if (slot.object && slot.serial && isLiveCandidate(*slot.object, false) && slot.object->tag_ == tag)
            return slot.object.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& slot : objects_)
        if (slot.object && slot.serial && isLiveCandidate(*slot.object, false) && slot.object->tag_ == tag)
            out.push_back(slot.object.get());
    return out;
}

// Plain pointers in a separate list, so callers may destroy or re-parent roots while going through
// it.
std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (const ObjectRef& r : roots_)
        if (Object* o = r.get())
            if (!o->template_) out.push_back(o);
    return out;
}

// The part before the first slash names a root and the rest is searched below it: for A/B/C, root
// A is asked for B/C. Roots may share a name, so a failed search moves on to the next one.
Object* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* root : roots()) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Counts inactive objects too, but no templates, by scanning the whole slot table on each call.
size_t World::objectCount() const {
    size_t n = 0;
    for (const auto& slot : objects_)
        if (slot.object && slot.serial && !slot.object->template_) ++n;
    return n;
}

} // namespace engine
