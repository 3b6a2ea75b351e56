// The plane under the finger lights up the moment the finger (or the mouse button) goes down, and
// dims a moment after it lifts, so the player sees which plane a swipe is about to move.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/layers.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Game {

class TouchHighlight : public engine::Component {
    HX_COMPONENT(TouchHighlight)
public:
    static constexpr float kLingerSeconds = 0.15f;
    // Warm and bright: white paint cannot get brighter, so the plane is also tinted.
    static constexpr engine::Color kGlow{0.22f, 0.18f, 0.04f, 1};
    static constexpr engine::Color kTint{1.0f, 0.92f, 0.66f, 1};

    engine::Ref<engine::Camera> _camera;
    int _carMask = int(engine::physics::kAllLayers);

    void visit(engine::FieldVisitor& v) override;
    void update() override;
    void onDestroy() override { dim(); }

    // The piece lit now, if any.
    engine::Object* lit() const { return lit_.get(); }

private:
    void light(engine::Object& piece);
    void dim();

    struct Lit {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color emissive;
        engine::Color baseColor;
    };
    engine::ObjectRef lit_;
    std::vector<Lit> renderers_;
    float lingering_ = -1; // seconds left before dimming once released; < 0 while held or unlit
};

} // namespace Game
