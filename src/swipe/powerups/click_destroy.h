// The hammer's tap to smash: once armed, the next press on a parked piece spends a hammer, drops the
// hammer object over the piece and counts the piece as finished; it is removed a second later. The
// hammer's swing calls back here to blow the piece apart and to throw the burst at its place.
#pragma once

#include "platform/core/component.h"
#include "platform/media/mesh_explosion.h"
#include "platform/physics/layers.h"

#include <optional>

namespace engine {
class Input;
}

namespace Game {

class ClickDestroy : public engine::Component {
    HX_COMPONENT(ClickDestroy)
public:
    static engine::Ref<ClickDestroy> instance;
    static constexpr float kRemoveDelaySeconds = 1.0f;

    engine::ObjectRef hammerSpw;        // template of the hammer object dropped over the piece
    engine::ObjectRef destroyParticles; // template of the burst
    engine::Ref<engine::MeshExplosion> exploder;
    // Layers the tap ray meets; only a piece among them can be smashed.
    int _carMask = int(engine::physics::kAllLayers);

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    // Called through the hammer's swing; nothing happens once the smashed piece is gone.
    void exploderCall();
    void particleCall();

private:
    // Whether any finger, or the mouse when no finger is down, is over the interface.
    static bool IsPointerOverUI(const engine::Input& input);
    std::optional<engine::Vec2> pressThisFrame() const;
    engine::Object* pieceAt(engine::Vec2 screenPoint) const;
    void smash(engine::Object& piece);

    engine::ObjectRef clickedObject;
};

} // namespace Game
