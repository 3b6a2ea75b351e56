// The interface on top of the scene: rectangles with rounded corners (anti-aliased by distance),
// sprites, fills (linear by rectangle, radial by angle) and text from the glyph atlas. Quads keep
// their order; consecutive quads with the same sprite go in one draw call.
#pragma once

#include "platform/backend/sdl/shader.h"
#include "platform/core/color.h"
#include "platform/core/math.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

class TextAtlas;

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
    // Turns the interface of the world into quads (ui_collect.cpp).
    void collect(Engine& engine, Vec2 screen, std::vector<UiQuad>& out);
    void draw(const std::vector<UiQuad>& quads, Vec2 screen);
    TextAtlas& text() { return *text_; }
    // The texture of assets/sprites/NAME.png, 0 when there is none (warned once per name).
    GLuint sprite(const std::string& name);

private:
    TextAtlas* text_;
    std::filesystem::path assets_;
    ShaderProgram program_;
    GLuint vao_ = 0, vertices_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<float> staging_;
    std::map<std::string, GLuint> sprites_;
};

} // namespace engine::sdl
