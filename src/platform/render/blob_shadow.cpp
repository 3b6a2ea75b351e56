#include "platform/render/blob_shadow.h"

namespace engine::render {

void BlobShadow::visit(FieldVisitor& v) {
    v.field("groundHeight", groundHeight);
    v.field("opacity", opacity);
    v.field("spread", spread);
    v.field("fadeHeight", fadeHeight);
}

void SceneLight::visit(FieldVisitor& v) {
    v.field("color", color);
    v.field("intensity", intensity);
    v.field("skyAmbient", skyAmbient);
    v.field("groundAmbient", groundAmbient);
}

} // namespace engine::render
