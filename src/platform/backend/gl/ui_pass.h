// The interface on top of the scene: rectangles with rounded corners (anti-aliased by distance),
// sprites, fills (linear by rectangle, radial by angle) and labels laid out by the glyph atlas. The
// frame's items keep their order as quads; consecutive quads with the same sprite go in one draw call,
// by a cheaper program where the call has no sprite and no radial fill.
#pragma once

#include "platform/backend/gl/shader.h"
#include "platform/backend/gl/text_atlas.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/render/interface_frame.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::gl {

struct UiQuad {
    enum class Kind { Solid, Glyph, Sprite };
    Kind kind = Kind::Solid;
    Vec2 min, max; // pixels, origin bottom left
    Color color;
    float radius = 0; // corner radius in pixels
    GLuint texture = 0; // sprites
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    // Radial fill: only the part swept from the origin (0 bottom, 1 right, 2 top, 3 left) shows.
    bool radial = false;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool clockwise = true;
};

class UiPass {
public:
    explicit UiPass(TextAtlas& text) : text_(&text) {}
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    std::string init(bool gles, const std::filesystem::path& assets);
    void draw(const render::InterfaceFrame& frame, Vec2 screen);
    // The texture of assets/sprites/NAME.png, 0 when there is none (warned once per name); the
    // scene's pictured parts share them.
    GLuint texture(const std::string& name) { return sprite(name); }

private:
    void buildQuads(const render::InterfaceFrame& frame);
    void drawQuads(Vec2 screen);
    // The texture of assets/sprites/NAME.png, 0 when there is none (warned once per name).
    GLuint sprite(const std::string& name);

    TextAtlas* text_;
    std::filesystem::path assets_;
    ShaderProgram program_;      // everything
    ShaderProgram plainProgram_; // rectangles and letters only: no sprite, no radial fill
    GLuint vao_ = 0, vertices_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<UiQuad> quads_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<float> staging_;
    std::map<std::string, GLuint> sprites_;
};

} // namespace engine::gl
