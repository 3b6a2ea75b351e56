/*
 * Turns an interface frame into pixels in two stages. The first flattens the frame's rectangles
 * and labels into one list of quads in drawing order, loading sprites on demand and asking the
 * text atlas for letters. The second writes six vertices per quad into a staging array, uploads
 * them all at once, and issues one draw call per run of quads that share a sprite texture. The
 * vertex array, the attribute sizes and the shader inputs describe the same layout and have to
 * change together. Initialisation must succeed before anything is drawn, with a GL context current
 * throughout.
 */
#include "platform/backend/gl/ui_pass.h"

#include "platform/backend/gl/stream_buffer.h"
#include "platform/backend/gl/text_atlas.h"
#include "platform/core/log.h"
#include "platform/media/png.h"

#include <cmath>

namespace engine::gl {
namespace {

// Both the attribute stride and the size of the array each corner fills come from this number, so
// the two can't drift apart.
constexpr int kVertexFloats = 19;

// Maps pixels to clip space with y up: on an 800 by 600 screen the point (400, 300) lands at (0,
// 0) and (800, 600) at (1, 1). Everything else is passed on for the fragment stage.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocalHalf;
layout(location = 4) in vec2 aRadiusKind;
layout(location = 5) in vec3 aRadial;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocalHalf;
out vec2 vRadiusKind;
out vec3 vRadial;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocalHalf = aLocalHalf;
    vRadiusKind = aRadiusKind;
    vRadial = aRadial;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built twice: with ALL for runs that show a sprite or sweep a radial fill, and without for the rest
// (plain and rounded rectangles, letters), which a software rasteriser then shades for far less.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocalHalf;
in vec2 vRadiusKind;
in vec3 vRadial;
uniform sampler2D uText;
uniform sampler2D uSprite;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
    float kind = vRadiusKind.y;
    if (kind > 0.5 && kind < 1.5) {
        c.a *= texture(uText, vUv).r;
    } else {
        // Distance to the rounded rectangle's edge, for a one-pixel soft border.
        float r = vRadiusKind.x;
        vec2 q = abs(vLocalHalf.xy) - (vLocalHalf.zw - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
#if defined(ALL)
        if (kind > 1.5) c *= texture(uSprite, vUv);
#endif
    }
#if defined(ALL)
    if (vRadial.z != 0.0) {
        float angle = atan(vLocalHalf.y, vLocalHalf.x);
        float swept = vRadial.z > 0.0 ? vRadial.y - angle : angle - vRadial.y;
        swept = mod(swept, 6.2831853);
        if (swept > vRadial.x * 6.2831853) discard;
    }
#endif
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

} // namespace

// Needs the context that made these objects to be current. The sprite map also holds zeros for
// names without a texture, hence the test in the loop.
UiPass::~UiPass() {
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (auto& [name, tex] : sprites_)
        if (tex) glDeleteTextures(1, &tex);
}

// Returns an empty string on success and the build error otherwise. A failed build returns before
// the vertex array and buffer exist, which the destructor copes with because both names stay 0.
std::string UiPass::init(bool gles, const std::filesystem::path& assets) {
    assets_ = assets;
    if (auto e = program_.build("interface", kVertex, std::string("#define ALL\n") + kFragment, gles); !e.empty())
        return e;
    if (auto e = plainProgram_.build("plain interface", kVertex, kFragment, gles); !e.empty()) return e;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const GLsizei stride = kVertexFloats * sizeof(float);
    // Component counts of locations 0 to 5 in the vertex shader, in that order. The running offset
    // makes them start at floats 0, 2, 4, 8, 12 and 14, so location 5 begins at the fill amount.
    const int sizes[] = {2, 2, 4, 4, 2, 3};
    size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += size_t(sizes[a]);
    }
    glBindVertexArray(0);
    return {};
}

// Looks a name up once and remembers the outcome, including 0 for a file that is absent or can't
// be decoded, so neither the disk nor the warning is visited again. Loading changes the texture
// bound on the active unit.
GLuint UiPass::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    GLuint tex = 0;
    std::filesystem::path file = assets_ / "sprites" / (name + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        DecodedPng png = readPng(file);
        if (png.ok()) {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, png.image.width, png.image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         png.image.data.data());
            // The minifying filter below reads mipmaps; without them the texture would be
            // incomplete and sample as black.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            log::warning("sprite \"" + name + "\": " + png.error + "; drawn as its colour");
        }
    }
    return sprites_[name] = tex;
}

// One rectangle gives one quad and one label gives a quad per laid out letter. List order is paint
// order, so later items cover earlier ones.
void UiPass::buildQuads(const render::InterfaceFrame& frame) {
    quads_.clear();
    for (const render::InterfaceItem& item : frame.items) {
        if (item.kind == render::InterfaceItem::Kind::Rect) {
            const render::InterfaceRect& r = item.rect;
            UiQuad q;
            q.min = r.min;
            q.max = r.max;
            q.color = r.color;
            q.radius = r.radius;
            if (!r.sprite.empty()) {
                // A sprite that cannot be had is drawn as its colour.
                if (GLuint tex = sprite(r.sprite)) {
                    q.kind = UiQuad::Kind::Sprite;
                    q.texture = tex;
                    q.uvMin = r.uvMin;
                    q.uvMax = r.uvMax;
                }
            }
            q.radial = r.radial;
            q.fillAmount = r.fillAmount;
            q.fillOrigin = r.fillOrigin;
            q.clockwise = r.clockwise;
            quads_.push_back(q);
        } else {
            const render::InterfaceLabel& l = item.label;
            // The layout appends to its output, so letters of the previous label would be drawn
            // again without this.
            glyphs_.clear();
            text_->layout(l.text, l.pixelSize, l.bold, l.box, glyphs_, l.face);
            for (const GlyphQuad& g : glyphs_) {
                UiQuad q;
                q.kind = UiQuad::Kind::Glyph;
                q.min = g.min;
                q.max = g.max;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = l.color;
                quads_.push_back(q);
            }
        }
    }
}

void UiPass::draw(const render::InterfaceFrame& frame, Vec2 screen) {
    // Quads come first because loading a sprite binds textures; the drawing stage sets its own
    // bindings afterwards.
    buildQuads(frame);
    drawQuads(screen);
}

void UiPass::drawQuads(Vec2 screen) {
    const std::vector<UiQuad>& quads = quads_;
    if (quads.empty()) return;
    staging_.clear();
    staging_.reserve(quads.size() * 6 * kVertexFloats);
    for (const UiQuad& q : quads) {
        Vec2 centre = (q.min + q.max) * 0.5f;
        Vec2 half = (q.max - q.min) * 0.5f;
        // Keeps the corner arcs from overlapping: a 100 by 20 rectangle asking for radius 30 has
        // half sizes 50 and 10 and gets radius 10.
        float radius = std::min(q.radius, std::min(half.x, half.y));
        // The shader compares this code against 0.5 and 1.5 rather than testing equality, since it
        // arrives as an interpolated float.
        float kind = q.kind == UiQuad::Kind::Glyph ? 1.0f : q.kind == UiQuad::Kind::Sprite ? 2.0f : 0.0f;
        // Start angle of a radial fill, and its direction (0: no radial fill).
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
        // The double remainder keeps negative origins inside the table: -1 gives -1, then 3, which
        // is the left side.
        float start = starts[((q.fillOrigin % 4) + 4) % 4];
        // The sign tells the shader which way to measure. With origin top, clockwise and fill
        // 0.25, a pixel straight to the right has swept a quarter turn and is the last one shown.
        float direction = q.radial ? (q.clockwise ? 1.0f : -1.0f) : 0.0f;
        auto corner = [&](float fx, float fy) {
            Vec2 p{fx > 0 ? q.max.x : q.min.x, fy > 0 ? q.max.y : q.min.y};
            // uv v runs down the image while y runs up the screen.
            Vec2 uv{fx > 0 ? q.uvMax.x : q.uvMin.x, fy > 0 ? q.uvMin.y : q.uvMax.y};
            // The offset from the centre differs per corner, so it interpolates to each pixel's
            // own position for the distance test. Half size, radius, kind and fill are equal at
            // all six vertices and stay constant across the quad.
            const float v[kVertexFloats] = {p.x,      p.y,         uv.x,         uv.y,    q.color.r, q.color.g, q.color.b,
                                            q.color.a, p.x - centre.x, p.y - centre.y, half.x, half.y, radius,
                                            kind,     q.fillAmount, start,        direction};
            staging_.insert(staging_.end(), v, v + kVertexFloats);
        };
        // Two triangles share the diagonal from bottom left to top right.
        corner(-1, -1);
        corner(1, -1);
        corner(1, 1);
        corner(-1, -1);
        corner(1, 1);
        corner(-1, 1);
    }
    streamUpload(vertices_, capacity_, staging_);

    // Uniform values belong to a program, so both need them. The plain program comes last and
    // stays in use, which is what the batching loop assumes when it starts.
    for (const ShaderProgram* program : {&program_, &plainProgram_}) {
        program->use();
        glUniform2f(program->uniform("uScreen"), screen.x, screen.y);
        glUniform1i(program->uniform("uText"), 0);
        glUniform1i(program->uniform("uSprite"), 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, text_->texture());
    glBindVertexArray(vao_);
    const ShaderProgram* inUse = &plainProgram_;
    size_t first = 0;
    while (first < quads.size()) {
        // Solid quads and letters both count as texture 0 and can share a run. Solid, letter,
        // sprite A, sprite A, solid becomes three draw calls.
        GLuint tex = quads[first].kind == UiQuad::Kind::Sprite ? quads[first].texture : 0;
        size_t last = first + 1;
        // A single radial quad moves its whole run to the full program, because the plain one has
        // no sweep test.
        bool radial = quads[first].radial;
        while (last < quads.size() && (quads[last].kind == UiQuad::Kind::Sprite ? quads[last].texture : 0) == tex)
            radial = radial || quads[last++].radial;
        const ShaderProgram* wanted = tex || radial ? &program_ : &plainProgram_;
        if (wanted != inUse) {
            wanted->use();
            inUse = wanted;
        }
        glActiveTexture(GL_TEXTURE1);
        // Runs without a sprite still get a real texture on unit 1, since the full program
        // declares that sampler too.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : text_->texture());
        glDrawArrays(GL_TRIANGLES, GLint(first * 6), GLsizei((last - first) * 6));
        first = last;
    }
    // Leaves unit 0 active for whatever GL code runs next.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace engine::gl
