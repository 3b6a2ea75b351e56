/*
 * Derives world placement from local values and the parent chain, by two routes. A live object
 * answers from cached world values once refresh() has brought its ancestors and then itself up to
 * date; a destroyed one works them out recursively through parent() on each read. Setting a world
 * position or rotation converts it into the parent's space and stores only the local value, so the
 * next read derives the world one again. Reparenting is handed to the world, which keeps the
 * parent links.
 */
#include "platform/core/transform.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

#include <algorithm>

namespace engine {

Transform* Transform::parent() const {
    // A live object's parent lives too, so it is kept by pointer; a destroyed one goes through its
    // handle, which reads as absent once the parent is destroyed as well.
    if (owner_->alive()) return parentTransform_;
    Object* p = parent_.get();
    return p ? &p->transform() : nullptr;
}

bool Transform::useCache() const {
    // A destroyed object is cut off from its parents' updates: it reads through to them instead.
    return owner_->alive();
}

namespace {

// parent * local for two affine matrices (bottom rows 0 0 0 1): the same sums as the full product in
// the same order, without the terms that only add zeros.
void composeAffine(const Mat4& parent, const Mat4& local, Mat4& out) {
    // out must not be parent: its first column is overwritten while the later columns still need
    // the parent's.
    for (int col = 0; col < 4; ++col) {
        const float b0 = local.at(0, col), b1 = local.at(1, col), b2 = local.at(2, col);
        for (int row = 0; row < 3; ++row) {
            float s = parent.at(row, 0) * b0 + parent.at(row, 1) * b1 + parent.at(row, 2) * b2;
            if (col == 3) s += parent.at(row, 3);
            out.at(row, col) = s;
        }
    }
    out.at(3, 0) = out.at(3, 1) = out.at(3, 2) = 0;
    out.at(3, 3) = 1;
}

} // namespace

void Transform::refresh() const {
    // The counter starts at 1 and checkedAt_ at 0, so a new transform gets past this on its first
    // read.
    if (checkedAt_ == changes_) return;
    checkedAt_ = changes_;
    const Transform* p = parentTransform_;
    if (p) {
        p->refresh();
        // Compared only after the parent's refresh, which may raise its version: if that goes from
        // 4 to 5, a child made from 4 recomputes though its own values never changed. A new parent
        // could happen to have the same version, so a change of parent must also set stale_.
        if (!stale_ && parentVersion_ == p->worldVersion_) return;
        parentVersion_ = p->worldVersion_;
        // The world matrix from the parent's, kept: a point placed by this transform (a collider's
        // centre, a child) is then one matrix product, not a walk up the chain.
        composeAffine(p->worldMatrix_, Mat4::trs(localPosition_, localRotation_, localScale_), worldMatrix_);
        worldPosition_ = {worldMatrix_.at(0, 3), worldMatrix_.at(1, 3), worldMatrix_.at(2, 3)};
        worldRotation_ = (p->worldRotation_ * localRotation_).normalized();
        worldScale_ = scale(p->worldScale_, localScale_);
    } else {
        if (!stale_) return;
        worldMatrix_ = Mat4::trs(localPosition_, localRotation_, localScale_);
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
    ++worldVersion_;
}

uint32_t Transform::worldVersion() const {
    if (useCache()) refresh();
    return worldVersion_;
}

Vec3 Transform::position() const {
    if (useCache()) {
        refresh();
        return worldPosition_;
    }
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

// On an axis where the parent's scale is 0 no local value can reach the target, and 0 is stored.
void Transform::setPosition(const Vec3& world) {
    Transform* p = parent();
    set(localPosition_, p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (useCache()) {
        refresh();
        return worldRotation_;
    }
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::setRotation(const Quat& world) {
    Transform* p = parent();
    set(localRotation_, (p ? p->rotation().inverse() * world : world).normalized());
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate for a rotated
// child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    if (useCache()) {
        refresh();
        return worldScale_;
    }
    Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

Mat4 Transform::localToWorld() const {
    if (useCache()) {
        refresh();
        return worldMatrix_;
    }
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    if (useCache()) {
        refresh();
        return worldMatrix_.transformPoint(local);
    }
    // Scale, then rotation, then translation: the order the cached matrix applies them in.
    Vec3 v = localPosition_ + localRotation_ * scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->transformPoint(v) : v;
}

// Undoes the steps in reverse, outermost parent first. Unrotated at position 5 with scale 2, world
// 9 gives (9 - 5) / 2 = 2.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent()) return;
    // A cycle would make refresh() and the walks up the chain never end.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return; // no cycles
    // Read before the link changes, since afterwards these would go through the new parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 lossy = lossyScale();
    owner_->world().setParent(*owner_, newParent ? &newParent->object() : nullptr);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        if (newParent) {
            Vec3 ps = newParent->lossyScale();
            // World scale 6 under a parent scaled 2 becomes local 3; under a parent scaled 0 the 6
            // is kept as it is.
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {safeDiv(lossy.x, ps.x), safeDiv(lossy.y, ps.y), safeDiv(lossy.z, ps.z)};
        } else {
            localScale_ = lossy;
        }
        // The scale was written directly, not through set(), so the cache has to be marked stale
        // here.
        changed();
    }
    owner_->world().activeChanged(*owner_);
}

Transform* Transform::child(size_t index) const {
    if (index >= children_.size()) return nullptr;
    Object* o = children_[index].get();
    return o ? &o->transform() : nullptr;
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::findChild(std::string_view name) const {
    for (const ObjectRef& c : children_)
        if (Object* o = c.get())
            if (o->name() == name) return &o->transform();
    return nullptr;
}

// A root reports 0, just as a first child does.
size_t Transform::siblingIndex() const {
    Transform* p = parent();
    if (!p) return 0;
    auto it = std::find(p->children_.begin(), p->children_.end(), owner_->ref());
    return size_t(it - p->children_.begin());
}

void Transform::setSiblingIndex(size_t index) {
    Transform* p = parent();
    if (!p) return;
    auto& list = p->children_;
    // Removed before the index is clamped, so the index counts the remaining siblings: in A, B, C,
    // moving A to 2 (or to 9) gives B, C, A.
    std::erase(list, owner_->ref());
    index = std::min(index, list.size());
    list.insert(list.begin() + long(index), owner_->ref());
}

// Starts at the parent, so a transform is not a child of itself; setParent tests that case
// separately.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (Transform* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

} // namespace engine
