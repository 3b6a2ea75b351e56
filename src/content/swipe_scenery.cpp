#include "content/swipe_scenery.h"

#include "content/swipe_dressing.h"
#include "content/swipe_models.h"
#include "content/service_vehicles.h"
#include "levels/swipe/level_rules.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;

// The look of one set: its grass, which buildings stand in the outer rows, and how densely trees grow.
struct Theme {
    Color ground;
    int buildings; // 0 small houses, 1 tall buildings, 2 both
    float trees;   // the share of free places that hold a tree
};

constexpr std::array<Theme, Game::kScenerySetsUsed> kThemes{{
    {Color::hex(0x7FD39A), 0, 0.75f}, {Color::hex(0x5FB27A), 1, 0.45f}, {Color::hex(0xA7D676), 0, 0.9f},
    {Color::hex(0xD9C08A), 2, 0.3f},  {Color::hex(0x6CBF84), 1, 0.6f},  {Color::hex(0x9CCC65), 0, 0.5f},
    {Color::hex(0xC5D3D8), 1, 0.25f}, {Color::hex(0x81C784), 2, 0.8f},  {Color::hex(0xE0C890), 0, 0.4f},
    {Color::hex(0x8BC34A), 2, 0.65f}, {Color::hex(0xB7C4CA), 1, 0.2f},  {Color::hex(0x66BB6A), 0, 0.95f},
    {Color::hex(0xF1DDB5), 2, 0.35f}, {Color::hex(0x6FA84A), 1, 0.7f},
}};

constexpr float kRow = 3.2f; // between rows of trees, and between trees in a row

Object& at(engine::World& world, Object& parent, std::string name, Vec3 position) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(position);
    return o;
}

// Outside the road and its lamps: rows beside the road on both sides, behind the lot and south of the
// finish, with buildings in the outer rows.
void buildSet(engine::Engine& engine, Object& set, const LotFrame& f, const Theme& theme, int index) {
    engine::World& world = engine.world();
    const Vec3 lo = f.viewMin(), hi = f.viewMax();
    Object& ground = at(world, set, "Ground", {(lo.x + hi.x) * 0.5f, -0.06f, (lo.z + hi.z) * 0.5f});
    swipe_models::draw(ground, swipe_models::slab(hi.x - lo.x + 160, hi.z - lo.z + 160), theme.ground);

    const float x = f.halfWidth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 2.6f;
    const float z = f.halfDepth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.6f;
    uint32_t seed = uint32_t(index) * 7919u + 17u;
    int n = 0;
    const char* trees[] = {"tree_round", "tree_pine"};
    auto tree = [&](Vec3 p) {
        ++seed;
        if (fixedUnit(seed * 3) > theme.trees) return;
        const float s = 0.8f + fixedUnit(seed * 5) * 0.5f;
        placeModel(engine, set, "Tree" + std::to_string(n++), trees[fixedUnit(seed * 7) > 0.5f ? 1 : 0],
                   p + Vec3{fixedUnit(seed * 11) - 0.5f, 0, fixedUnit(seed * 13) - 0.5f}, fixedUnit(seed * 17) * 360,
                   {s, s, s});
    };
    auto building = [&](Vec3 p, float yaw) {
        ++seed;
        const bool tall = theme.buildings == 1 || (theme.buildings == 2 && fixedUnit(seed) > 0.5f);
        placeModel(engine, set, "Building" + std::to_string(n++), tall ? "building_tall" : "building_small", p, yaw);
    };
    for (float side : {-1.0f, 1.0f}) {
        for (float pz = lo.z - 1 - 3 * kRow; pz <= z + 3 * kRow + 4; pz += kRow)
            for (int row = 0; row < 3; ++row) tree({side * (x + float(row) * kRow), 0, pz});
        // Buildings in the outer row, facing the road, every other place.
        for (float pz = lo.z + 1; pz <= z + 3 * kRow; pz += 2 * kRow + 1.5f)
            building({side * (x + 3 * kRow + 1.5f), 0, pz + fixedUnit(seed * 19) * 1.5f}, side > 0 ? -90.0f : 90.0f);
    }
    for (int row = 0; row < 3; ++row)
        for (float px = -x + kRow * 0.5f; px < x; px += kRow) tree({px, 0, z + float(row) * kRow});
    for (float px = -x + 2; px < x; px += 2 * kRow + 2) building({px, 0, z + 3 * kRow + 2}, 180);
    // South of the finish, clear of the lane's end.
    for (int row = 0; row < 3; ++row)
        for (float px = -x + kRow * 0.5f; px < x; px += kRow)
            if (row > 0 || std::abs(px) > LotFrame::kRoadWidth) tree({px, 0, lo.z + 1 - float(row) * kRow});
    // Service vehicles parked on the grass either side of the exit lane, swapping sides from set to set.
    const float laneZ = -(f.halfDepth + LotFrame::kRoadOffset) - 4.1f;
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    placeServiceVehicle(engine, set, "FuelTruck", ServiceVehicle::FuelTruck, {side * 5.6f, 0, laneZ}, 180 + side * 15);
    placeServiceVehicle(engine, set, "BaggageTug", ServiceVehicle::BaggageTug, {-side * 5.2f, 0, laneZ + 0.3f}, side * 30);
}

} // namespace

SwipeScenery buildSwipeScenery(engine::World& world, const LotFrame& frame) {
    engine::Engine& engine = world.engine();
    SwipeScenery out;
    Object& scenery = world.createObject("Scenery");
    for (int k = 0; k < Game::kScenerySetsUsed; ++k) {
        Object& set = at(world, scenery, "Scenery" + std::to_string(k), {});
        buildSet(engine, set, frame, kThemes[size_t(k)], k);
        set.setActive(k == 0);
        out.sets.push_back(&set);
    }
    // Road works: a short line of cones on the verge, each set at its own place round the road; beside
    // the road halfway between two of its lamps (which stand 6 apart from 2 past the south-west corner).
    Object& props = world.createObject("Props");
    const float x = frame.halfWidth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.5f;
    const float z = frame.halfDepth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.2f;
    for (int k = 0; k < Game::kPropSetsUsed; ++k) {
        Object& set = at(world, props, "Props" + std::to_string(k), {});
        const int side = k % 4; // west, north, east, south of the lot
        const float along = float(k / 4);
        const float betweenLamps = std::min(-z + 5 + 6 * along, z - 2);
        const Vec3 centre = side == 0   ? Vec3{-x, 0, betweenLamps}
                            : side == 1 ? Vec3{(along - 1) * frame.halfWidth * 0.6f, 0, z - 0.85f}
                            : side == 2 ? Vec3{x, 0, betweenLamps}
                                        : Vec3{-(LotFrame::kRoadWidth + 2.5f + along * 2.5f), 0, -z + 0.85f};
        const Vec3 step = side % 2 == 0 ? Vec3{0, 0, 0.9f} : Vec3{0.9f, 0, 0};
        for (int c = 0; c < 3; ++c)
            placeModel(engine, set, "Cone" + std::to_string(c), "traffic_cone", centre + step * float(c - 1));
        set.setActive(k % 2 == 0);
        out.props.push_back(&set);
    }
    Object& slots = world.createObject("SpawnPoints");
    for (int k = 0; k < Game::kScenerySetsUsed; ++k)
        out.spawnSlots.push_back(&at(world, slots, "SpawnPoint" + std::to_string(k), {}));
    return out;
}

} // namespace content
