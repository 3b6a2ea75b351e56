// An object's first component of a type, for readers that ask every frame or every contact: the one
// found is kept and looked up again only once it is destroyed. Components are only ever added after the
// others and keep their order, so while it lives it stays the first.
#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

#include <array>
#include <cstdint>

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

// The same for the last few objects asked about (what a piece bumps into): each answer, found or not,
// is kept while the world's components and hierarchy stay as they were, and one found is trusted only
// while it lives.
template <class T, size_t N = 8>
class FirstComponentOfOthers {
public:
    T* of(const engine::Object& owner) const {
        const std::uint64_t version = owner.world().hierarchyVersion();
        for (const Answer& a : answers_)
            if (a.object == owner.slot() && a.version == version) {
                if (!a.found.id().serial) return nullptr;
                if (T* found = a.found.get(); found && !found->destroyed()) return found;
                break;
            }
        T* found = owner.getComponent<T>();
        answers_[next_] = {owner.slot(), version, engine::Ref<T>(found)};
        next_ = (next_ + 1) % N;
        return found;
    }

private:
    struct Answer {
        engine::SlotId object;
        std::uint64_t version = 0;
        engine::Ref<T> found; // none: the object had none
    };
    mutable std::array<Answer, N> answers_{};
    mutable size_t next_ = 0;
};

} // namespace Game
