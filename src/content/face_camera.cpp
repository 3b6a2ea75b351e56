/*
 * Gives the object the main camera's world rotation, and skips the work while the inputs and its
 * own turn are unchanged.
 */
#include "content/face_camera.h"

#include "platform/core/camera.h"
#include "platform/core/transform.h"

#include <cstring>

namespace content {

namespace {

// Exact bits, with no tolerance, so even the slightest camera turn is followed.
bool sameBits(const engine::Quat& a, const engine::Quat& b) { return std::memcmp(&a, &b, sizeof(engine::Quat)) == 0; }

} // namespace

void FaceCamera::face() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = transform();
    const engine::Quat view = camera->transform().rotation();
    const engine::Transform* parent = t.parent();
    const engine::Quat above = parent ? parent->rotation() : engine::Quat::identity();
    if (turnedOnce_ && hadParent_ == (parent != nullptr) && sameBits(view, seenView_) && sameBits(above, seenParent_) &&
        sameBits(t.localRotation(), turned_))
        return;
    t.setRotation(view);
    seenView_ = view;
    seenParent_ = above;
    // Read back as a local rotation, so a turn made by other code is noticed and corrected on the
    // next call.
    turned_ = t.localRotation();
    turnedOnce_ = true;
    hadParent_ = parent != nullptr;
}

} // namespace content
