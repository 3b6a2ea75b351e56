// Draws a frame: the scene through the main camera into a multisampled buffer (lit meshes, blob
// shadows, particles), the interface on top, then resolves it into the window; a frame without a
// camera is interface only and goes straight into the window. Screenshots read the window's image.
#pragma once

#include "platform/backend/sdl/effects_pass.h"
#include "platform/backend/sdl/mesh_pass.h"
#include "platform/backend/sdl/ui_pass.h"
#include "platform/media/png.h"
#include "platform/render/render_frame.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

class TextAtlas;

class Renderer {
public:
    // Null with `error` set when the interface's shader does not build. The scene's shaders are built
    // with the first frame that has a camera; if they fail, that is logged and only the interface shows.
    static std::unique_ptr<Renderer> create(bool gles, TextAtlas& text, const std::filesystem::path& assets,
                                            std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Engine& engine, Vec2 pixelSize);
    // The window's image as last drawn (call before swapping).
    Pixels readPixels(Vec2 pixelSize) const;
    // Multisampling of scene frames (1 until the first one).
    int samples() const { return samples_; }
    // Draw calls of the last frame's meshes: grows with distinct primitives, not objects.
    int meshDrawCalls() const { return meshes_.lastDrawCalls(); }

private:
    Renderer(TextAtlas& text) : ui_(text) {}
    void ensureTarget(int width, int height);
    bool ensureScenePasses();

    enum class ScenePasses { Unbuilt, Ready, Failed };

    MeshPass meshes_;
    EffectsPass effects_;
    UiPass ui_;
    render::RenderFrame frame_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 1;
    bool gles_ = false;
    ScenePasses scenePasses_ = ScenePasses::Unbuilt;
};

} // namespace engine::sdl
