// Lit meshes: one vertex buffer for each unit primitive (faceted and smooth), and one instanced draw
// call for each primitive and shading that has parts this frame, however many objects show them (two
// when some parts are mirrored: those are drawn with the winding turned, so face culling keeps their
// outsides).
#pragma once

#include "platform/backend/gl/shader.h"
#include "platform/render/render_frame.h"

#include <array>
#include <string>
#include <vector>

namespace engine::gl {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    std::string init(bool gles);
    void draw(const render::RenderFrame& frame, const Mat4& viewProjection);
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Batch {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLsizei vertexCount = 0;
    };
    ShaderProgram program_;
    std::array<Batch, render::kPrimitiveCount * 2> batches_{};
    GLuint instances_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    std::vector<float> staging_;
    // Of each batch's instances this frame, how many are mirrored (drawn last, with the winding turned).
    std::array<size_t, render::kPrimitiveCount * 2> mirrored_{};
    int drawCalls_ = 0;
};

} // namespace engine::gl
