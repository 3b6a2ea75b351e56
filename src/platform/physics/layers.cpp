/*
 * Maps layer names to indices and keeps the table of which layers collide. An empty string in
 * names_ marks a free slot, and since nothing here clears a slot, an index keeps its name once
 * given.
 */
#include "platform/physics/layers.h"

#include "platform/core/log.h"

namespace engine::physics {

LayerRegistry::LayerRegistry() {
    names_[0] = "Default";
}

std::optional<int> LayerRegistry::add(std::string_view name) {
    if (name.empty()) {
        log::error("physics: a layer needs a name");
        return std::nullopt;
    }
    // Adding a known name again returns its index instead of using up a second slot.
    if (auto existing = find(name)) return existing;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[i].empty()) {
            names_[i] = name;
            return i;
        }
    }
    log::error("physics: no free layer left for \"" + std::string(name) + "\" (32 are in use)");
    return std::nullopt;
}

std::optional<int> LayerRegistry::find(std::string_view name) const {
    // Without this check an empty name would match the first free slot.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return std::nullopt;
}

std::string_view LayerRegistry::name(int index) const {
    return isLayer(index) ? std::string_view(names_[index]) : std::string_view();
}

LayerMask LayerRegistry::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names) {
        if (auto i = find(n)) {
            m |= layerBit(*i);
        } else {
            log::warning("physics: unknown layer \"" + std::string(n) + "\" left out of a mask");
        }
    }
    return m;
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (!isLayer(a) || !isLayer(b)) {
        log::error("physics: layer pair " + std::to_string(a) + ", " + std::to_string(b) +
                   " is out of 0 to 31");
        return;
    }
    // Both rows change together to keep the matrix symmetric: set(2, 5, false) clears bit 5 of row
    // 2 and bit 2 of row 5.
    if (collide) {
        rows_[a] |= layerBit(b);
        rows_[b] |= layerBit(a);
    } else {
        rows_[a] &= ~layerBit(b);
        rows_[b] &= ~layerBit(a);
    }
}

} // namespace engine::physics
