// How a mesh looks: a base colour, an optional glow and the shading style. A plain value, so a
// renderer's material can be swapped for another from a list.
#pragma once

#include "platform/core/color.h"

#include <string>

namespace engine {

enum class Shading { Flat, Smooth };

struct Material {
    std::string name;
    Color baseColor = Color::white();
    Color emissive = Color::black(); // black: no glow
    Shading shading = Shading::Flat;
    // A picture the renderer lays over the surface, assets/sprites/NAME.png (a reaction bubble's): it covers
    // a quad's or a plane's face, is shown as drawn (unlit, tinted by the colour) and blended over what
    // lies behind; empty for plain colour. A colour whose alpha is below 1 is blended too.
    std::string texture;

    bool hasEmission() const { return emissive.r > 0 || emissive.g > 0 || emissive.b > 0; }
    bool operator==(const Material&) const = default;
};

// Channel by channel, as a part's colour tints its material.
constexpr Color tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
