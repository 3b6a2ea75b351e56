// Blob shadows on the ground and particles as camera-facing soft discs, each one instanced draw
// call, blended over the lit meshes without writing depth.
#pragma once

#include "platform/backend/gl/shader.h"
#include "platform/render/render_frame.h"

#include <string>
#include <vector>

namespace engine::gl {

class EffectsPass {
public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    std::string init(bool gles);
    void drawShadows(const render::RenderFrame& frame, const Mat4& viewProjection);
    void drawParticles(const render::RenderFrame& frame, const Mat4& viewProjection);

private:
    ShaderProgram shadowProgram_;
    ShaderProgram particleProgram_;
    GLuint corners_ = 0;
    GLuint shadowVao_ = 0, shadowInstances_ = 0;
    GLuint particleVao_ = 0, particleInstances_ = 0;
    GLsizeiptr shadowCapacity_ = 0, particleCapacity_ = 0;
    std::vector<float> staging_;
};

} // namespace engine::gl
