// Named collision layers (0..31, "Default" is 0), layer masks, and the matrix of which layers meet.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::physics {

constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr bool isLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
// Zero for a number outside 0..31.
constexpr LayerMask layerBit(int layer) {
    return isLayer(layer) ? LayerMask{1} << layer : 0;
}

class LayerRegistry {
  public:
    LayerRegistry(); // with "Default" at 0

    // The index of the name, given the first free one when it is new. Empty when the name is empty or
    // all 32 are taken (logged as an error naming the layer).
    std::optional<int> add(std::string_view name);
    std::optional<int> find(std::string_view name) const;
    // Empty for an unnamed or out-of-range index.
    std::string_view name(int index) const;
    // The mask of the named layers; an unknown name is logged as a warning and adds nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

  private:
    std::array<std::string, kLayerCount> names_;
};

// Symmetric; every pair of layers meets until told otherwise.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(kAllLayers); }
    // Out-of-range layers are ignored (and logged).
    void set(int a, int b, bool collide);
    bool collides(int a, int b) const { return isLayer(a) && isLayer(b) && (rows_[a] >> b & 1u) != 0; }
    // The layers that `layer` meets (none for a number outside 0..31): collides(a, b) is
    // (meets(a) & layerBit(b)) != 0.
    LayerMask meets(int layer) const { return isLayer(layer) ? rows_[layer] : 0; }
    bool operator==(const LayerMatrix&) const = default;

  private:
    std::array<LayerMask, kLayerCount> rows_;
};

} // namespace engine::physics
