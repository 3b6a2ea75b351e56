#include "content/swipe_scenery.h"

#include "content/swipe_models.h"
#include "platform/core/world.h"
#include "swipe/level_rules.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;

// The look of one set: grass, the kind of building and its roofs, and how densely trees stand.
struct Theme {
    Color ground;
    Color roof;
    int buildings; // 0 houses, 1 hangars, 2 both
    int trees;
};

constexpr std::array<Theme, Game::kScenerySetsUsed> kThemes{{
    {Color::hex(0x6FCF97), Color::hex(0xEB5757), 0, 10}, {Color::hex(0x4F9D69), Color::hex(0x9B51E0), 1, 4},
    {Color::hex(0xA7D676), Color::hex(0x2F80ED), 0, 14}, {Color::hex(0xD9C08A), Color::hex(0xEB5757), 2, 3},
    {Color::hex(0x5BA672), Color::hex(0xFFC83D), 1, 8},  {Color::hex(0x9CCC65), Color::hex(0x8B5A2B), 0, 6},
    {Color::hex(0xCFD8DC), Color::hex(0x455A64), 1, 2},  {Color::hex(0x81C784), Color::hex(0xD32F2F), 2, 12},
    {Color::hex(0xE0C080), Color::hex(0x6D4C41), 0, 5},  {Color::hex(0x7CB342), Color::hex(0x1565C0), 2, 9},
    {Color::hex(0xB0BEC5), Color::hex(0xF57C00), 1, 1},  {Color::hex(0x66BB6A), Color::hex(0x7B1FA2), 0, 16},
    {Color::hex(0xFFE0B2), Color::hex(0x00897B), 2, 4},  {Color::hex(0x558B2F), Color::hex(0xC62828), 1, 11},
}};

Object& at(engine::World& world, Object& parent, std::string name, Vec3 position) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(position);
    return o;
}

// A point on a ring round the view, by a fraction of its way round, a little further out for odd items.
Vec3 around(const LotFrame& f, float t, float extra) {
    const Vec3 lo = f.viewMin(), hi = f.viewMax();
    const float w = hi.x - lo.x + 2 * extra, d = hi.z - lo.z + 2 * extra, perimeter = 2 * (w + d);
    float s = t * perimeter;
    const float x0 = lo.x - extra, z0 = lo.z - extra;
    if (s < w) return {x0 + s, 0, z0};
    if ((s -= w) < d) return {x0 + w, 0, z0 + s};
    if ((s -= d) < w) return {x0 + w - s, 0, z0 + d};
    s -= w;
    return {x0, 0, z0 + d - s};
}

void buildSet(engine::World& world, Object& set, const LotFrame& f, const Theme& theme, int index) {
    const Vec3 lo = f.viewMin(), hi = f.viewMax();
    Object& ground = at(world, set, "Ground", {(lo.x + hi.x) * 0.5f, -0.06f, (lo.z + hi.z) * 0.5f});
    swipe_models::draw(ground, swipe_models::slab(hi.x - lo.x + 40, hi.z - lo.z + 40), theme.ground);
    const int buildings = 4 + index % 3;
    for (int b = 0; b < buildings; ++b) {
        const bool hangar = theme.buildings == 1 || (theme.buildings == 2 && b % 2 == 1);
        Object& o = at(world, set, "Building" + std::to_string(b), around(f, (float(b) + 0.3f) / float(buildings), 4.0f));
        swipe_models::draw(o, hangar ? swipe_models::hangar() : swipe_models::house(theme.roof));
    }
    for (int t = 0; t < theme.trees; ++t) {
        Object& o = at(world, set, "Tree" + std::to_string(t), around(f, (float(t) + 0.7f) / float(theme.trees), 1.5f + float(t % 3)));
        swipe_models::draw(o, swipe_models::tree());
    }
}

} // namespace

SwipeScenery buildSwipeScenery(engine::World& world, const LotFrame& frame) {
    SwipeScenery out;
    Object& scenery = world.createObject("Scenery");
    for (int k = 0; k < Game::kScenerySetsUsed; ++k) {
        Object& set = at(world, scenery, "Scenery" + std::to_string(k), {});
        buildSet(world, set, frame, kThemes[size_t(k)], k);
        set.setActive(k == 0);
        out.sets.push_back(&set);
    }
    Object& props = world.createObject("Props");
    for (int k = 0; k < Game::kPropSetsUsed; ++k) {
        Object& set = at(world, props, "Props" + std::to_string(k), {});
        const Color color = k % 2 == 0 ? Color::hex(0xFF8A3D) : Color::hex(0x2FB5A8);
        for (int c = 0; c < 6; ++c) {
            Object& cone = at(world, set, "Cone" + std::to_string(c), around(frame, (float(c) + float(k) * 0.07f) / 6.0f, 0.5f));
            swipe_models::draw(cone, swipe_models::cone(color));
        }
        set.setActive(k % 2 == 0);
        out.props.push_back(&set);
    }
    Object& slots = world.createObject("SpawnPoints");
    for (int k = 0; k < Game::kScenerySetsUsed; ++k)
        out.spawnSlots.push_back(&at(world, slots, "SpawnPoint" + std::to_string(k), {}));
    return out;
}

} // namespace content
