#include "platform/render/frame_collector.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine::render {

void collectFrame(Engine& engine, Vec2 screenSize, RenderFrame& out) {
    out.clear();
    (void)screenSize;
    Camera* camera = engine.hasWorld() ? Camera::main() : nullptr;
    if (!camera) return;
    out.hasCamera = true;
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix();
    out.background = camera->background;
    const Transform& t = camera->transform();
    out.cameraPosition = t.position();
    out.cameraRight = t.right();
    out.cameraUp = t.up();
}

} // namespace engine::render
