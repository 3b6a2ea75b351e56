/*
 * Runs a frame from clear to window: draw picks a render target, lets the mesh and effects passes
 * fill it, lays the interface over them and copies the result out when the target was its own
 * framebuffer. The scene half is prepared on the first frame with a camera, and that step also
 * settles the sample count and whether the window's depth buffer will do, which together decide
 * the target. GL state is set again between passes, so the order of calls within draw matters.
 * Text measuring and pixel reading are separate entry points that need the same context current.
 */
#include "platform/backend/gl/renderer.h"

#include "platform/core/log.h"

#include <algorithm>
#include <string>

namespace engine::gl {
namespace {

// Mesa's software rasterisers draw every sample on the CPU.
bool softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on an error, and that counts as hardware here, so multisampling stays
    // possible.
    if (!name) return false;
    const std::string n = name;
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("swrast") != std::string::npos;
}

} // namespace

std::unique_ptr<Renderer> Renderer::create(bool gles, GlyphRasterizer& glyphs, const std::filesystem::path& assets,
                                           std::string& error) {
    auto r = std::unique_ptr<Renderer>(new Renderer(glyphs));
    r->gles_ = gles;
    // On failure the half-built renderer is destroyed on return; its own GL names are still 0,
    // which the destructor copes with. On success the assignment leaves `error` empty.
    if (!(error = r->ui_.init(gles, assets)).empty()) return nullptr;
    r->text_.createTexture();
    return r;
}

bool Renderer::ensureScenePasses() {
    // The outcome is remembered either way, so a failed build is logged once and not tried again
    // each frame.
    if (scenePasses_ != ScenePasses::Unbuilt) return scenePasses_ == ScenePasses::Ready;
    std::string error = meshes_.init(gles_);
    if (error.empty()) error = effects_.init(gles_);
    if (!error.empty()) {
        log::error("the scene cannot be drawn (only the interface is): " + error);
        scenePasses_ = ScenePasses::Failed;
        return false;
    }
    // Without multisampling the scene can go straight into the window, if the window has a depth
    // buffer, saving a copy of every pixel each frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // An error, even one left pending by an earlier call, is read as no depth buffer. That only
    // sends the scene through the offscreen target, which brings its own depth.
    if (glGetError() != GL_NO_ERROR) depthBits = 0;
    windowHasDepth_ = depthBits >= 16;
    samples_ = 1;
    if (!multisampling_) {
        log::info("drawing without multisampling, as asked");
    } else if (softwareRenderer()) {
        log::info("drawing without multisampling under a software renderer");
    } else {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // At most 4 samples, fewer where the context offers fewer: a limit of 8 gives 4, a limit
        // of 2 gives 2. Should the query fail, maxSamples keeps its 1 and multisampling stays off.
        samples_ = std::clamp(int(maxSamples), 1, 4);
    }
    scenePasses_ = ScenePasses::Ready;
    return true;
}

Renderer::~Renderer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    // Names of 0 are ignored by glDeleteRenderbuffers, so this needs no test for a target that was
    // not made.
    GLuint buffers[] = {colour_, depth_};
    glDeleteRenderbuffers(2, buffers);
}

// Makes the offscreen framebuffer match the given size, which must be at least 1 by 1. The GL
// names are created once and only their storage is replaced on a resize. When the size is
// unchanged it returns without binding anything, so the caller binds the framebuffer itself.
void Renderer::ensureTarget(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    // Zero samples: a plain buffer.
    const GLsizei samples = samples_ > 1 ? samples_ : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples_ > 1) {
        log::warning("multisampling is not available here; drawing without it");
        samples_ = 1;
        // A width of 0 matches no real size, so the call below gets past the early return and
        // reallocates. With samples_ now 1 this branch cannot be entered again, so the recursion
        // is one level deep.
        width_ = 0;
        ensureTarget(width, height);
    }
}

void Renderer::draw(const render::RenderFrame& frame, const render::InterfaceFrame& interfaceFrame, Vec2 pixelSize) {
    // A minimised window may report a size of 0; one pixel keeps the storage and the blit valid.
    const int width = std::max(1, int(pixelSize.x)), height = std::max(1, int(pixelSize.y));
    // A screen of interface only (the splash, the menus) is smoothed by its own shader, so it goes
    // straight into the window: no multisampled buffer to make and resolve, and no scene shaders to
    // build before the game's first frame. So does a scene drawn without multisampling.
    const bool scene = frame.hasCamera && ensureScenePasses();
    // With 4 samples the scene is drawn offscreen; with 1 sample it is only if the window lacks
    // depth. The choice holds for this frame even if ensureTarget lowers samples_ to 1, since the
    // framebuffer is then still the one drawn into.
    const bool offscreen = scene && (samples_ > 1 || !windowHasDepth_);
    if (offscreen) {
        ensureTarget(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    const Color bg = frame.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear obeys the depth mask, so writing must be on here or the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (scene) {
        const Mat4 viewProjection = frame.projection * frame.view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // The mesh pass culls the far faces of closed shapes itself, mirrored parts included.
        meshes_.draw(frame, viewProjection);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth writing is off from here, while the test stays on: shadows and see-through parts
        // are hidden by opaque ones but do not hide each other.
        glDepthMask(GL_FALSE);
        // Shadows lie on the ground under everything, so they go before the see-through parts.
        effects_.drawShadows(frame, viewProjection);
        meshes_.drawBlended(frame, [this](const std::string& name) { return ui_.texture(name); });
        // Set again so that the particles do not depend on the state drawBlended leaves behind.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        effects_.drawParticles(frame, viewProjection);
        glDepthMask(GL_TRUE);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the interface keeps an opaque target opaque: alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the scene's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.draw(interfaceFrame, pixelSize);

    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and target rectangles are equal because a multisampled blit may resolve but not
        // scale. The interface is already in the framebuffer, so it is copied along; depth is not
        // needed any more.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void Renderer::finish() const { glFinish(); }

Pixels Renderer::readPixels(Vec2 pixelSize) const {
    Pixels p;
    p.width = std::max(1, int(pixelSize.x));
    p.height = std::max(1, int(pixelSize.y));
    p.channels = 3;
    std::vector<uint8_t> rgba(size_t(p.width) * size_t(p.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read as RGBA and narrowed below, because GLES guarantees that format for reading but not
    // RGB.
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    p.data.resize(size_t(p.width) * size_t(p.height) * 3);
    // GL rows start at the bottom; images start at the top.
    for (int y = 0; y < p.height; ++y) {
        // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
        const uint8_t* src = rgba.data() + size_t(p.height - 1 - y) * size_t(p.width) * 4;
        uint8_t* dst = p.data.data() + size_t(y) * size_t(p.width) * 3;
        for (int x = 0; x < p.width; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return p;
}

// Lays the label out as for drawing, which may add its glyphs to the atlas, and takes the box
// around the quads. Text without visible glyphs, such as spaces alone, gives none.
std::optional<std::pair<Vec2, Vec2>> Renderer::inkOf(const render::InterfaceLabel& label) {
    std::vector<GlyphQuad> quads;
    text_.layout(label.text, label.pixelSize, label.bold, label.box, quads, label.face);
    if (quads.empty()) return std::nullopt;
    Vec2 lo = quads.front().min, hi = quads.front().max;
    for (const GlyphQuad& q : quads) {
        lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
        hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
    }
    return std::pair{lo, hi};
}

} // namespace engine::gl
