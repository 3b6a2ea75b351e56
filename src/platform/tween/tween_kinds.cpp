/*
 * Computes the values of each kind of tween and writes them to a transform or a callback. For
 * transforms, begin captures the start; apply then writes the value for the eased progress, and
 * end writes a stored value itself, so no rounding is left over. The transform is looked up again
 * at each write and may be null, in which case nothing is written.
 */
#include "platform/tween/tween_kinds.h"

#include "platform/core/transform.h"

namespace engine {

void MoveNode::begin() {
    if (Transform* t = targetTransform()) from_ = local_ ? t->localPosition() : t->position();
}

void MoveNode::write(const Vec3& v) const {
    Transform* t = targetTransform();
    if (!t) return;
    Vec3 s{snap(v.x), snap(v.y), snap(v.z)};
    if (local_) t->setLocalPosition(s);
    else t->setPosition(s);
}

void MoveNode::apply(float eased) { write(lerp(from_, to_, eased)); }
void MoveNode::end() { write(to_); }

void RotateNode::begin() {
    if (Transform* t = targetTransform()) from_ = local_ ? t->localRotation() : t->rotation();
}

void RotateNode::write(const Quat& q) const {
    Transform* t = targetTransform();
    if (!t) return;
    if (local_) t->setLocalRotation(q);
    else t->setRotation(q);
}

// slerp takes the shorter of the two arcs between the rotations.
void RotateNode::apply(float eased) { write(slerp(from_, to_, eased)); }
void RotateNode::end() { write(to_); }

void PunchRotationNode::begin() {
    if (Transform* t = targetTransform()) from_ = t->localRotation();
}

void PunchRotationNode::apply(float eased) {
    if (Transform* t = targetTransform()) t->setLocalRotation(from_ * Quat::euler(punchOffset(strength_, shape_, eased)));
}

void PunchRotationNode::end() {
    // The captured start is written back as it was, so rounding in the last swing leaves no tilt
    // behind.
    if (Transform* t = targetTransform()) t->setLocalRotation(from_);
}

void ValueNode::write(float v) const {
    // Calling an empty std::function would throw.
    if (onValue_) onValue_(snap(v));
}

void ValueNode::apply(float eased) { write(lerp(from_, to_, eased)); }
void ValueNode::end() { write(to_); }

} // namespace engine
