// What one frame shows, taken from the world for a renderer: the camera, the light, mesh parts as
// instances of the unit primitives (so a renderer draws every part of one primitive and shading in
// one call), blob shadows and particles. Plain values; nothing here talks to a graphics library.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

#include <array>
#include <string>
#include <vector>

namespace engine::render {

// In the order of the engine's primitive shapes.
enum class Primitive { Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad };
constexpr int kPrimitiveCount = 7;

struct MeshInstance {
    Mat4 model;
    Color color;
    Color emissive;
};

// A soft dark disc on the ground under an object.
struct ShadowBlob {
    Vec3 center;      // on the ground
    Vec2 halfExtent;  // along the object's right and forward, flattened onto the ground
    float yaw = 0;    // degrees about +Y
    float opacity = 0.35f;
};

// A part drawn after every opaque one, blended: its colour is see-through or it shows a picture
// (assets/sprites/TEXTURE.png, laid over a quad's or a plane's face; shown as drawn, unlit).
struct BlendedInstance {
    Primitive primitive = Primitive::Quad;
    bool smooth = false;
    MeshInstance instance;
    std::string texture; // empty: colour only
    float distance = 0;  // from the camera, for the far-to-near order
};

struct ParticleQuad {
    Vec3 position;
    float size = 0.1f;
    Color color;
};

struct Lighting {
    Vec3 towardsLight = Vec3{-0.35f, 0.85f, -0.4f}.normalized();
    Color light = Color::hex(0xfff4e0) * 0.72f;
    Color sky = Color::hex(0xd8ecff) * 0.55f;    // ambient from above
    Color ground = Color::hex(0x8c8678) * 0.42f; // ambient from below
};

struct RenderFrame {
    bool hasCamera = false;
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Color background = Color::hex(0x87c6e8);
    Lighting lighting;
    // Opaque parts. Index: primitive * 2 + (smooth ? 1 : 0).
    std::array<std::vector<MeshInstance>, kPrimitiveCount * 2> meshes;
    // Sorted from the farthest to the nearest, so nearer ones blend over farther ones.
    std::vector<BlendedInstance> blended;
    std::vector<ShadowBlob> shadows;
    std::vector<ParticleQuad> particles;

    std::vector<MeshInstance>& batch(Primitive p, bool smooth) { return meshes[size_t(p) * 2 + (smooth ? 1 : 0)]; }
    size_t instanceCount() const {
        size_t n = 0;
        for (const auto& b : meshes) n += b.size();
        return n;
    }
    void clear() {
        for (auto& b : meshes) b.clear();
        blended.clear();
        shadows.clear();
        particles.clear();
        hasCamera = false;
    }
};

} // namespace engine::render
