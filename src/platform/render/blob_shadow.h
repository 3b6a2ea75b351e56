// A soft shadow on the ground under an object, sized to the footprint of the meshes below it and
// turned with it. Cheaper and calmer than real shadows, which suits small pieces seen from above.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace engine::render {

class BlobShadow : public Component {
    HX_COMPONENT(BlobShadow)
public:
    float groundHeight = 0; // world height of the ground it falls on
    float opacity = 0.38f;
    float spread = 1.2f;    // size against the meshes' footprint
    // Lifted higher than this above the ground, the shadow has faded away.
    float fadeHeight = 6;

    void visit(FieldVisitor& v) override;

    // The mesh renderers on its object and below (hidden ones too), self first then depth first, kept
    // until the hierarchy changes.
    const std::vector<Ref<MeshRenderer>>& meshesBelow() const;
    // From world space into its object's, kept until the transform changes.
    const Mat4& worldToLocal() const;

private:
    // Never copied: a copy has a tree and a transform of its own.
    struct Kept {
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }
        bool meshesKnown = false;
        uint64_t hierarchyVersion = 0;
        std::vector<Ref<MeshRenderer>> meshes;
        bool inverseKnown = false;
        uint32_t transformVersion = 0;
        Mat4 inverse;
    };
    mutable Kept kept_;
};

// Light of a scene: its object's forward is the direction the light travels. Without one a scene
// gets a bright midday sun from behind the camera's left.
class SceneLight : public Component {
    HX_COMPONENT(SceneLight)
public:
    Color color = Color::hex(0xfff4e0);
    float intensity = 0.72f;
    Color skyAmbient = Color::hex(0xd8ecff) * 0.55f;
    Color groundAmbient = Color::hex(0x8c8678) * 0.42f;

    void visit(FieldVisitor& v) override;
};

} // namespace engine::render
