/*
 * Draws the frame's primitive meshes with instancing. init builds a batch for each primitive,
 * faceted and smooth, with index ranges for opaque and blended use. draw packs every instance of
 * the frame into one buffer, opaque batches first and blended parts after them, and draws the
 * opaque ones. drawBlended then draws the rest from that same buffer, so it must follow draw for
 * the same frame. Batch k is primitive k / 2, smooth when k is odd.
 */
#include "platform/backend/gl/mesh_pass.h"

#include "platform/backend/gl/stream_buffer.h"
#include "platform/render/primitive_geometry.h"

#include <cmath>

namespace engine::gl {
namespace {

// Per instance: model matrix (16), normal matrix columns (9), colour (4), emission (3).
constexpr int kInstanceFloats = 32;

// One source, three programs: FACETED for opaque faceted parts (one normal a triangle, so their light
// is worked out at the triangle's last corner and only the rim is left to each pixel), LIT for opaque
// smooth ones (light per pixel), and neither for the blended parts, which may show a picture. The
// results are the same; a software rasteriser simply has less to do for the opaque ones.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
#if defined(FACETED)
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
flat out vec4 vLit;    // the face's colour under the light and ambient
flat out vec3 vFacing; // the face's normal
out vec3 vToCamera;
#else
out vec3 vNormal;
out vec3 vToCamera;
out vec4 vColor;
out vec3 vEmissive;
#if !defined(LIT)
uniform int uPictureFace; // 0 a quad's (x, y), 1 a plane's (x, z)
out vec2 vUv;
#endif
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vToCamera = uCamera - world.xyz;
#if defined(FACETED)
    vec3 n = normalize(normal);
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vLit = vec4(iColor.rgb * (ambient + uLight * diffuse) + iEmissive, iColor.a);
    vFacing = n;
#else
    vNormal = normal;
    vColor = iColor;
    vEmissive = iEmissive;
#if !defined(LIT)
    // The picture's top row at the face's top (+y, or +z on a plane), its left at -x.
    vUv = uPictureFace == 1 ? vec2(aPosition.x + 0.5, 0.5 - aPosition.z) : vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// Faceted parts arrive already lit with a normal of length 1, so only vToCamera is scaled here.
// The rim is at most 0.12, at a face seen edge on, and falls to 0.015 at a cosine of 0.5. The
// pictured branch returns before any light or rim is added.
const char* kFragment = R"(
#if defined(FACETED)
flat in vec4 vLit;
flat in vec3 vFacing;
in vec3 vToCamera;
#else
in vec3 vNormal;
in vec3 vToCamera;
in vec4 vColor;
in vec3 vEmissive;
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
#if !defined(LIT)
in vec2 vUv;
uniform int uPictured;
uniform sampler2D uPicture;
#endif
#endif
layout(location = 0) out vec4 fragColor;
// A faint rim keeps dark faces from going flat against the background; `facing` is the cosine
// between the face's normal and the way to the camera.
float rim(float facing) {
    float t = 1.0 - max(facing, 0.0);
    return t * t * t * 0.12;
}
void main() {
#if defined(FACETED)
    fragColor = vec4(vLit.rgb + vec3(rim(dot(vFacing, vToCamera) * inversesqrt(dot(vToCamera, vToCamera)))), vLit.a);
#else
#if !defined(LIT)
    if (uPictured == 1) {
        // A picture shows as it was drawn, tinted by the part's colour.
        vec4 p = texture(uPicture, vUv) * vColor;
        if (p.a <= 0.01) discard;
        fragColor = vec4(p.rgb + vEmissive, p.a);
        return;
    }
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLight * diffuse) + vec3(rim(dot(n, normalize(vToCamera)))) + vEmissive;
    fragColor = vec4(lit, vColor.a);
#endif
}
)";

struct InstanceAttribute {
    GLuint location;
    GLint size;
    int offset; // floats into an instance
};
// Locations 0 and 1 belong to the corner's position and normal. The offsets must follow the order
// in which draw stages the floats; the last, 29 plus 3, ends exactly at kInstanceFloats.
constexpr InstanceAttribute kInstanceAttributes[] = {{2, 4, 0},  {3, 4, 4},  {4, 4, 8},  {5, 4, 12}, {6, 3, 16},
                                                     {7, 3, 19}, {8, 3, 22}, {9, 4, 25}, {10, 3, 29}};

// The bound vertex array's instance attributes, reading from instance `first` of the bound buffer on.
void pointInstances(size_t first) {
    // An instance takes 128 bytes. With first = 2, the colour starts at (2 * 32 + 25) * 4 = 356
    // bytes. The shift is made here because GL 3.3 and GLES 3.0 have no draw call that takes a
    // first instance.
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (const InstanceAttribute& a : kInstanceAttributes)
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>((first * kInstanceFloats + size_t(a.offset)) * sizeof(float)));
}

// Box, plane and quad ignore `smooth`, so both of their batches hold the same shape. A number
// outside the enum gives empty geometry.
render::Geometry geometryOf(int primitive, bool smooth) {
    using render::Primitive;
    switch (Primitive(primitive)) {
    case Primitive::Box: return render::boxGeometry();
    case Primitive::Sphere: return render::sphereGeometry(smooth);
    case Primitive::Cylinder: return render::cylinderGeometry(smooth);
    case Primitive::Cone: return render::coneGeometry(smooth);
    case Primitive::Capsule: return render::capsuleGeometry(smooth);
    case Primitive::Plane: return render::planeGeometry();
    case Primitive::Quad: return render::quadGeometry();
    }
    return {};
}

// Whether the model turns the primitive inside out (an odd number of negative scales): its triangles
// then wind the other way round on screen.
bool mirrors(const Mat4& m) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    // The sign of the determinant of the upper 3x3. A scale of (-1, 1, 1) gives -1 and mirrors;
    // (-1, -1, 1) gives 1 and does not. A flattened model gives 0 and counts as upright.
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g) < 0;
}

// Flat ones are seen from both sides; the closed ones only from outside, so their far faces go.
bool closed(size_t batch) {
    // Halving drops the smooth bit: batches 2 and 3 are both primitive 1.
    const auto p = render::Primitive(int(batch / 2));
    return p != render::Primitive::Plane && p != render::Primitive::Quad;
}

// Which side is the back depends on the glFrontFace that drawRun sets, so the two work as a pair.
void cullFarFaces(size_t batch) {
    if (closed(batch)) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// The inverse transpose of the model's upper 3x3, so normals stay square to scaled faces.
void normalMatrix(const Mat4& m, float out[9]) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    // Capitals are the cofactors of the small letters, signs included. A scale of (2, 1, 1) gives
    // A = 1, E = 2, I = 2 and a determinant of 2, so normals are scaled by (0.5, 1, 1); the shader
    // brings them back to length 1.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    float det = a * A + b * B + c * C;
    // A model flattened to nothing along an axis has no inverse, and 0 avoids dividing by it. The
    // determinant's sign is kept, so a mirrored model's normals still point outwards.
    float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // The inverse transpose is the cofactor matrix over the determinant; written column by column.
    float cols[9] = {A, D, G, B, E, H, C, F, I};
    for (int k = 0; k < 9; ++k) out[k] = cols[k] * s;
}

} // namespace

// Needs the GL context to be current. The zero checks let it run after an init that failed early.
MeshPass::~MeshPass() {
    for (Batch& b : batches_) {
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        if (b.vertices) glDeleteBuffers(1, &b.vertices);
        if (b.indices) glDeleteBuffers(1, &b.indices);
    }
    if (instances_) glDeleteBuffers(1, &instances_);
}

// Call once with a current context before drawing. A program that does not build ends it with the
// error text, before any buffer exists; an empty string means success.
std::string MeshPass::init(bool gles) {
    // In the order of the Shading values, since useProgram picks a program by that number.
    const char* defines[kShadings] = {"#define FACETED\n", "#define LIT\n", ""};
    const char* names[kShadings] = {"faceted mesh", "lit mesh", "blended mesh"};
    for (int s = 0; s < kShadings; ++s)
        if (std::string e = programs_[size_t(s)].build(names[s], std::string(defines[s]) + kVertex,
                                                       std::string(defines[s]) + kFragment, gles);
            !e.empty())
            return e;
    // One buffer serves all batches; each draw reads its own slice of it.
    glGenBuffers(1, &instances_);
    for (int p = 0; p < render::kPrimitiveCount; ++p) {
        for (int smooth = 0; smooth < 2; ++smooth) {
            Batch& b = batches_[size_t(p * 2 + smooth)];
            // Opaque faceted parts take their light from each triangle's last corner; blended ones
            // (and smooth shapes) interpolate the corners' normals, so they need a normal at every corner.
            const render::Geometry triangles = geometryOf(p, smooth != 0);
            render::IndexedGeometry g = render::shareCorners(triangles);
            // For a smooth shape this is a copy of g, taken before g is changed below.
            const render::IndexedGeometry opaque = smooth ? g : render::shareCornersLitByLast(triangles);
            // Indices are 16 bits wide, so the opaque and blended corners of a shape together must
            // not exceed 65,536.
            const auto opaqueCorners = uint16_t(opaque.vertices.size());
            // The opaque corners go in front, so the blended indices move up by their count: with
            // 24 of them, index 0 becomes 24. This must come before the opaque indices are
            // inserted, as those must stay unshifted.
            for (uint16_t& i : g.indices) i = uint16_t(i + opaqueCorners);
            g.vertices.insert(g.vertices.begin(), opaque.vertices.begin(), opaque.vertices.end());
            g.indices.insert(g.indices.begin(), opaque.indices.begin(), opaque.indices.end());
            b.opaque = {0, GLsizei(opaque.indices.size())};
            // g now holds both sets, so the difference is the blended count. With 36 indices in
            // each, opaque is {0, 36} and blended {36, 36}.
            b.blended = {GLsizei(opaque.indices.size()), GLsizei(g.indices.size() - opaque.indices.size())};
            glGenVertexArrays(1, &b.vao);
            glBindVertexArray(b.vao);
            glGenBuffers(1, &b.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(render::GeometryVertex)),
                         g.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &b.indices);
            // The vertex array remembers its index buffer, so this bind has to happen while b.vao
            // is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(uint16_t)), g.indices.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::GeometryVertex), nullptr);
            glEnableVertexAttribArray(1);
            // The normal follows the position, one Vec3 into each vertex.
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::GeometryVertex),
                                  reinterpret_cast<void*>(sizeof(Vec3)));
            // Attribute pointers take the buffer bound when they are set, so the corner attributes
            // above must be done before this switch.
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            for (const InstanceAttribute& a : kInstanceAttributes) {
                glEnableVertexAttribArray(a.location);
                glVertexAttribDivisor(a.location, 1);
            }
            pointInstances(0);
        }
    }
    glBindVertexArray(0);
    return {};
}

// Each program has its own uniforms, so camera and light are sent again at every switch, not once
// a frame.
void MeshPass::useProgram(Shading shading, const render::RenderFrame& frame, const Mat4& viewProjection) {
    const ShaderProgram& program = programs_[size_t(shading)];
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    const render::Lighting& l = frame.lighting;
    glUniform3f(program.uniform("uTowardsLight"), l.towardsLight.x, l.towardsLight.y, l.towardsLight.z);
    glUniform3f(program.uniform("uLight"), l.light.r, l.light.g, l.light.b);
    glUniform3f(program.uniform("uSky"), l.sky.r, l.sky.g, l.sky.b);
    glUniform3f(program.uniform("uGround"), l.ground.r, l.ground.g, l.ground.b);
    glUniform3f(program.uniform("uCamera"), frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    // Only the blended source declares the picture uniforms. They start as "no picture", and
    // drawBlended sets the last two for each part.
    if (shading != Shading::Blended) return;
    glUniform1i(program.uniform("uPicture"), 0);
    glUniform1i(program.uniform("uPictured"), 0);
    glUniform1i(program.uniform("uPictureFace"), 0);
}

// Draws `count` instances from slot `first` of the shared buffer with one index range of a batch.
// The batch's vertex array and a program must already be bound. An empty run returns early and is
// not counted in drawCalls_.
void MeshPass::drawRun(const Batch::Range& corners, size_t first, size_t count, GLenum front) {
    if (count == 0) return;
    glFrontFace(front);
    // Point this batch's instance attributes at its slice of the shared buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Changes the bound vertex array for good, so every run has to set its own start.
    pointInstances(first);
    // The last pointer argument is a byte offset into the bound index buffer, hence the factor of
    // two bytes an index.
    glDrawElementsInstanced(GL_TRIANGLES, corners.count, GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(size_t(corners.first) * sizeof(uint16_t)), GLsizei(count));
    ++drawCalls_;
}

void MeshPass::draw(const render::RenderFrame& frame, const Mat4& viewProjection) {
    drawCalls_ = 0;
    // Kept for drawBlended, which is not given the matrix.
    viewProjection_ = viewProjection;
    const size_t total = frame.instanceCount() + frame.blended.size();
    // blendedFirst_ stays as it was, which does no harm: with no blended parts drawBlended returns
    // before using it.
    if (total == 0) return;
    staging_.clear();
    staging_.reserve(total * kInstanceFloats);
    // Appends one instance as 16 + 9 + 4 + 3 floats, the layout of kInstanceAttributes.
    auto stage = [&](const render::MeshInstance& inst) {
        staging_.insert(staging_.end(), inst.model.m, inst.model.m + 16);
        float n[9];
        normalMatrix(inst.model, n);
        staging_.insert(staging_.end(), n, n + 9);
        const float rest[7] = {inst.color.r,    inst.color.g,    inst.color.b,   inst.color.a,
                               inst.emissive.r, inst.emissive.g, inst.emissive.b};
        staging_.insert(staging_.end(), rest, rest + 7);
    };
    // Each batch as its upright instances, then its mirrored ones; the blended parts last, in order.
    for (size_t k = 0; k < frame.meshes.size(); ++k) {
        mirrored_[k] = 0;
        // Two sweeps group the instances by winding, because the front face can only change
        // between draw calls. Of five instances with two mirrored, slots 0 to 2 are upright and 3
        // and 4 mirrored, and mirrored_[k] is 2.
        for (const render::MeshInstance& inst : frame.meshes[k])
            if (!mirrors(inst.model)) stage(inst);
        for (const render::MeshInstance& inst : frame.meshes[k])
            if (mirrors(inst.model)) {
                stage(inst);
                ++mirrored_[k];
            }
    }
    for (const render::BlendedInstance& b : frame.blended) stage(b.instance);
    // The one upload of the frame for this pass. Its tail is read later by drawBlended, so nothing
    // may overwrite the buffer in between.
    streamUpload(instances_, instanceCapacity_, staging_);

    // Walks the buffer in staging order; both loops must visit the batches alike or instances
    // would be drawn with another shape.
    size_t first = 0;
    int shading = -1;
    for (size_t k = 0; k < frame.meshes.size(); ++k) {
        const size_t count = frame.meshes[k].size();
        if (count == 0) continue;
        const Shading wanted = k % 2 == 0 ? Shading::Faceted : Shading::Lit;
        // Skips the switch when the last batch drawn used the same program, as when only faceted
        // batches have instances.
        if (shading != int(wanted)) {
            useProgram(wanted, frame, viewProjection);
            shading = int(wanted);
        }
        const Batch& b = batches_[k];
        glBindVertexArray(b.vao);
        cullFarFaces(k);
        // The primitives wind clockwise seen from outside once through the view (a left-handed one).
        drawRun(b.opaque, first, count - mirrored_[k], GL_CW);
        drawRun(b.opaque, first + count - mirrored_[k], mirrored_[k], GL_CCW);
        first += count;
    }
    // The first slot after all opaque instances, where the blended parts begin.
    blendedFirst_ = first;
    // Back to GL's default winding and no culling, so that later passes do not lose triangles to
    // this one's settings.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws the parts one by one in the order of frame.blended, since the result of blending depends
// on that order and grouping by shape would change it.
void MeshPass::drawBlended(const render::RenderFrame& frame, const TextureSource& textureOf) {
    if (frame.blended.empty()) return;
    useProgram(Shading::Blended, frame, viewProjection_);
    const ShaderProgram& program = programs_[size_t(Shading::Blended)];
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha is not lowered: a part of alpha 0.5
    // over an opaque pixel leaves 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A blended part must not write depth, or it could hide another one behind it that is drawn
    // later.
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    size_t first = blendedFirst_;
    for (const render::BlendedInstance& part : frame.blended) {
        const size_t k = size_t(part.primitive) * 2 + (part.smooth ? 1 : 0);
        // 0 when the part names no texture, no source was given or the source returns 0; the
        // shader then lights the part in its plain colour.
        const GLuint picture = part.texture.empty() || !textureOf ? 0 : textureOf(part.texture);
        glUniform1i(program.uniform("uPictured"), picture ? 1 : 0);
        glUniform1i(program.uniform("uPictureFace"), part.primitive == render::Primitive::Plane ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBindVertexArray(batches_[k].vao);
        cullFarFaces(k);
        // Every part takes the next slot, matching the order in which draw staged them. A single
        // instance needs no grouping, so its winding is chosen here.
        drawRun(batches_[k].blended, first++, 1, mirrors(part.instance.model) ? GL_CCW : GL_CW);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Depth writes must be on again before the next frame, because clearing the depth buffer obeys
    // this mask too.
    glDepthMask(GL_TRUE);
}

} // namespace engine::gl
