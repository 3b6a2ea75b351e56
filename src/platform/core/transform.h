// Placement of an object: local position, rotation and scale relative to its parent, and the
// hierarchy (parent and ordered children). World values (position, rotation, scale and the world
// matrix) are computed from the parent's and kept until the transform or one of its parents changes:
// a change marks only the transform itself, and a read checks the chain above it (parents first),
// recomputing what is out of date. So moving a piece of many parts touches none of the parts.
#pragma once

#include "platform/core/math.h"
#include "platform/core/recycled.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { set(localPosition_, p); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { set(localRotation_, q.normalized()); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { set(localScale_, s); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& e) { set(localRotation_, Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

    Transform* parent() const;
    // Keeps the world placement unless told otherwise. A null parent makes the object a root.
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const;
    Transform* findChild(std::string_view name) const;
    // Children in order; destroyed ones are already gone.
    const recycled::Vector<ObjectRef>& children() const { return children_; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    bool isChildOf(const Transform& ancestor) const;

    // Grows whenever the world placement may have changed (the transform's or a parent's), so that a
    // cache of something placed by it (a collider's world shape, a mesh's matrices) knows when to
    // refresh: equal counts mean equal world values.
    uint32_t worldVersion() const;
    // Changes to any transform so far: while it stays, every world placement stays as it was.
    static uint64_t changeCount() { return changes_; }

  private:
    friend class World;
    // A value set again to the very same bits changes nothing (a camera or a hand placed every frame
    // where it already stands leaves every cache below it as it is).
    template <class T> void set(T& value, const T& to) {
        if (std::memcmp(&value, &to, sizeof(T)) == 0) return;
        value = to;
        changed();
    }
    // The transform's own values changed (or its parent did): its world values are stale.
    void changed() {
        stale_ = true;
        ++changes_;
    }
    // Brings the cached world values up to date (parents first).
    void refresh() const;
    bool useCache() const;
    Object* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    ObjectRef parent_;
    Transform* parentTransform_ = nullptr; // parent_'s, set with it by the world
    recycled::Vector<ObjectRef> children_;
    // The cache: up to date when the transform has not changed and the parent's version is the one
    // it was made from.
    mutable bool stale_ = true;
    mutable uint32_t worldVersion_ = 0;
    mutable uint32_t parentVersion_ = 0;
    // Changes to any transform so far; a cache checked since the last one needs no new check (a
    // frame where nothing moves reads every placement without walking up a chain).
    static inline uint64_t changes_ = 1;
    mutable uint64_t checkedAt_ = 0;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable Mat4 worldMatrix_;
};

} // namespace engine
