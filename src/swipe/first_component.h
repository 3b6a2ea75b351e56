// An object's first component of a type, for readers that ask every frame or every contact: the one
// found is kept and looked up again only once it is destroyed. Components are only ever added after the
// others and keep their order, so while it lives it stays the first.
#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace Game {

template <class T>
class FirstComponent {
public:
    T* of(const engine::Object& owner) const {
        T* found = found_.get();
        if (found && !found->destroyed() && &found->object() == &owner) return found;
        found = owner.getComponent<T>();
        found_ = found;
        return found;
    }

private:
    mutable engine::Ref<T> found_;
};

} // namespace Game
