/*
 * Connects a scene object to its World and walks the Transform hierarchy. Activation and component
 * changes are handed to the World, while find descends by child names and path climbs to the root.
 */
#include "platform/core/object.h"

#include "platform/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // The flag is set before this call, so the World sees the new state.
    world_->activeChanged(*this);
}

void Object::dontDestroyOnLoad() {
    Object* root = this;
    while (Transform* p = root->transform_.parent()) root = &p->object();
    // Only the topmost ancestor is marked; a child's own flag stays as it was.
    root->survives_ = true;
}

void Object::attach(std::unique_ptr<Component> component) { world_->registerComponent(*this, std::move(component)); }

void Object::removeComponent(Component& component) { world_->destroy(component); }

// An empty path returns this object, and one trailing slash is harmless: "a/" finds the same child
// as "a".
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Transform* child = at->transform_.findChild(name);
        if (!child) return nullptr;
        at = &child->object();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    std::string p = name_;
    for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

} // namespace engine
