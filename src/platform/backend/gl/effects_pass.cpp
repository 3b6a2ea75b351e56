/*
 * Draws soft ground shadows and camera-facing particles, each kind in one instanced call. init
 * builds the two programs and one vertex array for each kind, both sharing a six-corner square.
 * The draw methods pack eight floats an instance into staging_, upload them and draw, so they must
 * not overlap. The draw methods set no blend or depth state, so the caller's applies.
 */
#include "platform/backend/gl/effects_pass.h"

#include "platform/backend/gl/stream_buffer.h"

#include <cmath>

namespace engine::gl {
namespace {

// The square's corners are at ±0.5 and are doubled, so iAxes can hold half extents: x and y are
// the right axis in world x and z, z and w the forward one. The blob lies flat at the height of
// its centre.
const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in vec4 iAxes;
layout(location = 3) in float iOpacity;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vOpacity;
void main() {
    vLocal = aCorner * 2.0;
    vOpacity = iOpacity;
    vec3 world = iCenter + vec3(iAxes.x, 0.0, iAxes.y) * aCorner.x * 2.0 + vec3(iAxes.z, 0.0, iAxes.w) * aCorner.y * 2.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vLocal runs from -1 to 1. Along an axis the shadow keeps full opacity to about 0.53 and fades to
// nothing at 1, so the square's edge never shows.
const char* kShadowFragment = R"(
in vec2 vLocal;
in float vOpacity;
layout(location = 0) out vec4 fragColor;
void main() {
    // A rounded-box falloff, so long shapes get long shadows with soft edges.
    vec2 q = abs(vLocal);
    float d = length(max(q - vec2(0.45), 0.0)) / 0.55;
    float a = vOpacity * (1.0 - smoothstep(0.15, 1.0, d));
    fragColor = vec4(0.10, 0.12, 0.22, a);
}
)";

// Here the corners are not doubled for the position, so iPositionSize.w is the full width,
// provided uRight and uUp have length 1.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aCorner * 2.0;
    vColor = iColor;
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opaque out to a radius of 0.55, clear from 1 on, which also empties the square's corners. Nearly
// clear pixels are dropped.
const char* kParticleFragment = R"(
in vec2 vLocal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Describes an attribute that moves on once an instance, not once a corner. It reads from
// whichever GL_ARRAY_BUFFER is bound and is stored in the bound vertex array, so bind both first.
void instanced(GLuint location, GLint size, GLsizei stride, size_t offsetFloats) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetFloats * sizeof(float)));
    glVertexAttribDivisor(location, 1);
}

} // namespace

// Needs the GL context to be current. Names still 0 after a failed init are ignored by GL.
EffectsPass::~EffectsPass() {
    GLuint buffers[] = {corners_, shadowInstances_, particleInstances_};
    glDeleteBuffers(3, buffers);
    GLuint vaos[] = {shadowVao_, particleVao_};
    glDeleteVertexArrays(2, vaos);
}

// Call with a current context before drawing. It returns the first build error, before any buffer
// is made, or an empty string on success.
std::string EffectsPass::init(bool gles) {
    if (auto e = shadowProgram_.build("shadow", kShadowVertex, kShadowFragment, gles); !e.empty()) return e;
    if (auto e = particleProgram_.build("particle", kParticleVertex, kParticleFragment, gles); !e.empty()) return e;
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    // Must match the order in drawShadows: centre at 0, axes at 3, opacity at 7, eight floats in
    // all.
    instanced(1, 3, 8 * sizeof(float), 0);
    instanced(2, 4, 8 * sizeof(float), 3);
    instanced(3, 1, 8 * sizeof(float), 7);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // The shadow instances are still bound from above; without this, the particles' corners would
    // be read from them.
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    instanced(1, 4, 8 * sizeof(float), 0);
    instanced(2, 4, 8 * sizeof(float), 4);
    glBindVertexArray(0);
    return {};
}

void EffectsPass::drawShadows(const render::RenderFrame& frame, const Mat4& viewProjection) {
    if (frame.shadows.empty()) return;
    staging_.clear();
    for (const render::ShadowBlob& s : frame.shadows) {
        // Yaw is in degrees. At 90, c is 0 and n is 1, so right points to -z and forward to +x.
        float c = std::cos(s.yaw * kDegToRad), n = std::sin(s.yaw * kDegToRad);
        // Right and forward of a yaw about +Y, scaled by the half extents.
        const float v[8] = {s.center.x, s.center.y, s.center.z, c * s.halfExtent.x, -n * s.halfExtent.x,
                            n * s.halfExtent.y, c * s.halfExtent.y, s.opacity};
        staging_.insert(staging_.end(), v, v + 8);
    }
    // The vertex array keeps the buffer name it was given in init, so an upload must refill that
    // buffer, not replace it with another.
    streamUpload(shadowInstances_, shadowCapacity_, staging_);
    shadowProgram_.use();
    glUniformMatrix4fv(shadowProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(frame.shadows.size()));
    glBindVertexArray(0);
}

void EffectsPass::drawParticles(const render::RenderFrame& frame, const Mat4& viewProjection) {
    if (frame.particles.empty()) return;
    staging_.clear();
    for (const render::ParticleQuad& p : frame.particles) {
        const float v[8] = {p.position.x, p.position.y, p.position.z, p.size,
                            p.color.r,    p.color.g,    p.color.b,    p.color.a};
        staging_.insert(staging_.end(), v, v + 8);
    }
    streamUpload(particleInstances_, particleCapacity_, staging_);
    particleProgram_.use();
    glUniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    // The camera's own axes turn each square to face the view.
    glUniform3f(particleProgram_.uniform("uRight"), frame.cameraRight.x, frame.cameraRight.y, frame.cameraRight.z);
    glUniform3f(particleProgram_.uniform("uUp"), frame.cameraUp.x, frame.cameraUp.y, frame.cameraUp.z);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(frame.particles.size()));
    glBindVertexArray(0);
}

} // namespace engine::gl
