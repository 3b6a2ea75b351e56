// Draws a frame: the scene through the main camera into a multisampled buffer (lit meshes, blob
// shadows, see-through and pictured parts, particles), the interface on top, then resolves it into the window; a frame without a
// camera is interface only and goes straight into the window, as does a scene without multisampling
// when the window has a depth buffer. Screenshots read the window's image.
// It needs nothing but a current GL 3.3 core, GLES 3.0 or WebGL 2 context, made by the platform, and
// the platform's glyph rasteriser; "the window" is that context's default framebuffer.
#pragma once

#include "platform/backend/gl/effects_pass.h"
#include "platform/backend/gl/glyph_rasterizer.h"
#include "platform/backend/gl/mesh_pass.h"
#include "platform/backend/gl/text_atlas.h"
#include "platform/backend/gl/ui_pass.h"
#include "platform/media/png.h"
#include "platform/render/interface_frame.h"
#include "platform/render/render_frame.h"

#include <memory>
#include <optional>
#include <utility>
#include <string>

namespace engine::gl {

class Renderer {
public:
    // With the context current (`gles`: an ES 3.0 or WebGL 2 one). Null with `error` set when the
    // interface's shader does not build. The scene's shaders are built with the first frame that has a
    // camera; if they fail, that is logged and only the interface shows. Sprites are read from
    // `assets`/sprites; the rasteriser outlives the renderer.
    static std::unique_ptr<Renderer> create(bool gles, GlyphRasterizer& glyphs, const std::filesystem::path& assets,
                                            std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A rasteriser for another face of the interface's labels (1 display, 2 icons); it outlives the
    // renderer. A face without one is drawn by the first.
    void setFace(int face, GlyphRasterizer& glyphs) { text_.setFace(face, glyphs); }
    // The rectangle the label's letters cover once laid out (min and max corners), or none.
    std::optional<std::pair<Vec2, Vec2>> inkOf(const render::InterfaceLabel& label);
    void draw(const render::RenderFrame& frame, const render::InterfaceFrame& interfaceFrame, Vec2 pixelSize);
    // The window's image as last drawn (call before swapping).
    Pixels readPixels(Vec2 pixelSize) const;
    // Waits until the GPU has done everything asked of it.
    void finish() const;
    // Multisampling of scene frames: on unless turned off here (before the first scene frame) or the
    // context is Mesa's software renderer, where it costs more than it shows.
    void setMultisampling(bool allowed) { multisampling_ = allowed; }
    // Samples of scene frames (1 until the first one, and without multisampling).
    int samples() const { return samples_; }
    // Draw calls of the last frame's meshes: grows with distinct primitives, not objects.
    int meshDrawCalls() const { return meshes_.lastDrawCalls(); }

private:
    explicit Renderer(GlyphRasterizer& glyphs) : text_(glyphs), ui_(text_) {}
    void ensureTarget(int width, int height);
    bool ensureScenePasses();

    enum class ScenePasses { Unbuilt, Ready, Failed };

    TextAtlas text_;
    MeshPass meshes_;
    EffectsPass effects_;
    UiPass ui_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 1;
    bool multisampling_ = true;
    bool gles_ = false;
    bool windowHasDepth_ = false;
    ScenePasses scenePasses_ = ScenePasses::Unbuilt;
};

} // namespace engine::gl
