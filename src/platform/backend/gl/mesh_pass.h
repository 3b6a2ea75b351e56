// Lit meshes: one vertex buffer (its corners shared) for each unit primitive (faceted and smooth), and
// one instanced draw call for each primitive and shading that has parts this frame, however many
// objects show them (two when some parts are mirrored: those are drawn with the winding turned, so face
// culling keeps their outsides). Parts that are see-through or show a picture follow, one draw each, far to near, blended.
#pragma once

#include "platform/backend/gl/shader.h"
#include "platform/render/render_frame.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine::gl {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // The texture of a picture by name, 0 when there is none.
    using TextureSource = std::function<GLuint(const std::string&)>;

    std::string init(bool gles);
    // The opaque parts, depth written; this also uploads the blended ones for drawBlended.
    void draw(const render::RenderFrame& frame, const Mat4& viewProjection);
    // The frame's blended parts, after draw (and after whatever else lies under them): tested against
    // the depth, writing none.
    void drawBlended(const render::RenderFrame& frame, const TextureSource& textureOf);
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Batch {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0; // bound to the vertex array
        // Of the indices, those for opaque parts and those for blended ones (the same for smooth shapes).
        struct Range {
            GLsizei first = 0, count = 0;
        };
        Range opaque, blended;
    };
    // Opaque faceted parts, opaque smooth ones, blended ones (which may show a picture).
    enum class Shading { Faceted, Lit, Blended };
    static constexpr int kShadings = 3;
    void useProgram(Shading shading, const render::RenderFrame& frame, const Mat4& viewProjection);
    void drawRun(const Batch::Range& corners, size_t first, size_t count, GLenum front);

    std::array<ShaderProgram, kShadings> programs_;
    Mat4 viewProjection_;
    size_t blendedFirst_ = 0;
    std::array<Batch, render::kPrimitiveCount * 2> batches_{};
    GLuint instances_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    std::vector<float> staging_;
    // Of each batch's instances this frame, how many are mirrored (drawn last, with the winding turned).
    std::array<size_t, render::kPrimitiveCount * 2> mirrored_{};
    int drawCalls_ = 0;
};

} // namespace engine::gl
