#include "content/face_camera.h"

#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace content {

void FaceCamera::face() {
    if (engine::Camera* camera = engine::Camera::main()) transform().setRotation(camera->transform().rotation());
}

} // namespace content
