#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/spatial_hash.h"
#include "platform/physics/sweep.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::physics;

namespace {

Shape cube(Vec3 centre, float half = 0.5f, Quat rotation = {}) {
    return Shape::box(centre, {half, half, half}, rotation);
}

// A step's events as "trigger+1/2 collision-2/3" (kind, owner a / owner b), so a step reads as one string.
std::string describe(const std::vector<PhysicsEvent>& events) {
    std::string out;
    for (const PhysicsEvent& e : events) {
        const char* kind[] = {"trigger+", "trigger-", "collision+", "collision-"};
        if (!out.empty()) out += ' ';
        out += kind[static_cast<int>(e.kind)] + std::to_string(e.ownerA) + "/" + std::to_string(e.ownerB);
    }
    return out;
}

struct PhysicsFixture : ::testing::Test {
    PhysicsWorld world;
    log::Capture logs;

    ProxyId add(std::uint64_t owner, const Shape& shape, bool trigger = false, std::uint64_t body = kNoBody,
                int layer = 0) {
        ProxyDesc d;
        d.shape = shape;
        d.owner = owner;
        d.trigger = trigger;
        d.body = body;
        d.layer = layer;
        return world.add(d);
    }
    std::string step(float dt = 0.02f) { return describe(world.step(dt)); }
};

} // namespace

TEST_F(PhysicsFixture, EachPairEntersOnceAndLeavesOnceAsABodyPassesThrough) {
    add(1, Shape::box({0, 0, 0}, {1, 1, 0.25f}), /*trigger=*/true);
    ProxyId mover = add(2, cube({0, 0, -3}), false, /*body=*/20);
    std::vector<std::string> seen;
    for (int i = 1; i <= 24; ++i) {
        world.setShape(mover, cube({0, 0, -3 + 0.25f * i}));
        if (std::string s = step(); !s.empty()) seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"trigger+1/2", "trigger-1/2"}));

    // Two solids: a collision, with the movement of a relative to b and a normal from a to b.
    ProxyId wall = add(3, Shape::box({0, 0, 10}, {2, 2, 0.5f}), false, kNoBody);
    world.teleport(mover, cube({0, 0, 8.8f}));
    step();
    world.setShape(mover, cube({0, 0, 9.2f}));
    const auto& events = world.step(0.5f);
    ASSERT_EQ(describe(events), "collision+2/3");
    EXPECT_TRUE(nearlyEqual(events[0].relativeVelocity, {0, 0, 0.8f}));
    EXPECT_TRUE(nearlyEqual(events[0].normal, {0, 0, 1}));
    EXPECT_EQ(events[0].bodyA, 20u);
    EXPECT_EQ(events[0].bodyB, kNoBody);
    EXPECT_TRUE(nearlyEqual(*world.velocity(mover), {0, 0, 0.8f}));
    EXPECT_EQ(step(), ""); // resting in contact reports nothing new
    EXPECT_TRUE(nearlyEqual(*world.velocity(mover), {0, 0, 0}));
    world.remove(wall);
    EXPECT_EQ(step(), "collision-2/3");
}

TEST_F(PhysicsFixture, RemovingOrDisablingEndsPairsWithALeaveInTheNextStep) {
    ProxyId zone = add(1, cube({0, 0, 0}, 2), true);
    ProxyId body = add(2, cube({0, 0, 0}), false, 20);
    EXPECT_EQ(step(), "trigger+1/2");
    world.setEnabled(zone, false);
    EXPECT_EQ(step(), "trigger-1/2");
    EXPECT_EQ(step(), "");
    world.setEnabled(zone, true);
    EXPECT_EQ(step(), "trigger+1/2");

    // A trigger flag that turns changes the kind of the pair: the old one leaves before the new enters.
    world.setTrigger(zone, false);
    EXPECT_EQ(step(), "trigger-1/2 collision+1/2");
    world.setTrigger(zone, true);
    EXPECT_EQ(step(), "collision-1/2 trigger+1/2");

    // The removed proxy's handles still come with its Leave; its id is stale at once, also once reused.
    world.remove(body);
    EXPECT_FALSE(world.contains(body));
    EXPECT_FALSE(world.setShape(body, cube({1, 0, 0})));
    const auto& events = world.step(0.02f);
    ASSERT_EQ(describe(events), "trigger-1/2");
    EXPECT_EQ(events[0].b, body);
    EXPECT_EQ(events[0].bodyB, 20u);
    ProxyId reused = add(3, cube({0, 0, 0}), false, 30);
    EXPECT_EQ(reused.index, body.index);
    EXPECT_NE(reused, body);
    EXPECT_FALSE(world.contains(body));
    EXPECT_EQ(step(), "trigger+1/3");
    // Removed and added back between two steps: the old pair ends and the new one begins.
    world.remove(reused);
    add(4, cube({0, 0, 0}), false, 40);
    EXPECT_EQ(step(), "trigger-1/3 trigger+1/4");
}

TEST(PhysicsPairs, PairsFollowTheLayerMatrixAndNeedABody) {
    const int road = 1, pieces = 2;
    struct Case {
        const char* what;
        int layerA, layerB;
        bool triggerA, triggerB;
        std::uint64_t bodyA, bodyB;
        const char* expected;
    } cases[] = {
        {"default layers", 0, 0, true, false, kNoBody, 7, "trigger+1/2"},
        {"layers that do not meet", road, pieces, true, false, kNoBody, 7, ""},
        {"a layer that meets others", road, 0, true, false, kNoBody, 7, "trigger+1/2"},
        {"two triggers", 0, 0, true, true, 6, 7, "trigger+1/2"},
        {"two solids", 0, 0, false, false, 6, 7, "collision+1/2"},
        {"no body on either", 0, 0, true, false, kNoBody, kNoBody, ""},
        {"colliders of one body", 0, 0, true, false, 7, 7, ""},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.layerMatrix().set(road, pieces, false);
        w.add({cube({0, 0, 0}), c.layerA, c.triggerA, true, 1, c.bodyA});
        w.add({cube({0.5f, 0, 0}), c.layerB, c.triggerB, true, 2, c.bodyB});
        EXPECT_EQ(describe(w.step(0.02f)), c.expected) << c.what;
    }
}

TEST_F(PhysicsFixture, LayerRegistryNamesLayersAndRefusesWhenFull) {
    LayerRegistry& layers = world.layers();
    EXPECT_EQ(layers.find("Default"), 0);
    EXPECT_EQ(layers.add("RoadEndTrigger"), 1);
    EXPECT_EQ(layers.add("RoadEndTrigger"), 1);
    EXPECT_EQ(layers.name(1), "RoadEndTrigger");
    EXPECT_EQ(layers.mask({"Default", "RoadEndTrigger", "Nope"}), 0b11u);
    EXPECT_TRUE(logs.contains("unknown layer \"Nope\""));
    for (int i = 2; i < kLayerCount; ++i)
        EXPECT_EQ(layers.add("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.add("OneTooMany"), std::nullopt);
    EXPECT_TRUE(logs.contains("no free layer left for \"OneTooMany\""));
    EXPECT_EQ(layers.add(""), std::nullopt);
}

TEST_F(PhysicsFixture, RaycastTakesTheNearestHitAllowedByMaskAndTriggerFlag) {
    int markers = *world.layers().add("RoadEndTrigger");
    add(1, cube({0, 0, 5}), true, kNoBody, markers);              // a marker in front
    add(2, cube({0, 0, 8}), true);                                // a trigger volume behind it
    add(3, cube({0, 0, 12}, 0.5f, Quat::euler(0, 45, 0)), false); // a turned box
    add(4, Shape::sphere({0, 0, 20}, 1), false);
    ProxyId off = add(5, cube({0, 0, 2}));
    world.setEnabled(off, false);
    Vec3 origin{0, 0, 0}, ahead{0, 0, 3}; // not unit: the cast normalises it
    struct Case {
        const char* what;
        LayerMask mask;
        bool hitTriggers;
        float maxDistance;
        std::uint64_t owner; // 0: no hit
        float distance;
    } cases[] = {
        {"nearest of all", kAllLayers, true, 1e7f, 1, 4.5f},
        {"marker layer masked out", ~layerBit(markers), true, 1e7f, 2, 7.5f},
        {"triggers ignored", kAllLayers, false, 1e7f, 3, 12 - 0.70710678f},
        {"only the marker layer, triggers ignored", layerBit(markers), false, 1e7f, 0, 0},
        {"out of reach", kAllLayers, true, 4.4f, 0, 0},
    };
    for (const Case& c : cases) {
        auto hit = world.raycast(origin, ahead, c.maxDistance, c.mask, c.hitTriggers);
        ASSERT_EQ(hit.has_value(), c.owner != 0) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->owner, c.owner) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        EXPECT_TRUE(nearlyEqual(hit->point, {0, 0, c.distance})) << c.what;
    }
    // Beside its front edge the turned box shows a face whose normal looks back at 45 degrees.
    auto turned = world.raycast({0.1f, 0, 0}, ahead, 1e7f, kAllLayers, false);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->distance, 12 - 0.70710678f + 0.1f, 1e-4f);
    EXPECT_TRUE(nearlyEqual(turned->normal, Vec3{0.70710678f, 0, -0.70710678f}));
    auto sphere = world.raycast({0, 5, 20}, {0, -1, 0});
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->owner, 4u);
    EXPECT_NEAR(sphere->distance, 4, 1e-4f);
    EXPECT_TRUE(nearlyEqual(sphere->normal, {0, 1, 0}));
    // A ray that starts inside a shape passes out of it; a zero direction hits nothing.
    EXPECT_EQ(world.raycast({0, 0, 5}, {0, 0, 1})->owner, 2u);
    EXPECT_EQ(world.raycast({0, 0, 20}, {0, 0, -1})->owner, 3u);
    EXPECT_FALSE(world.raycast(origin, {}));
}

TEST(PhysicsShapes, ClosestPointOnABoundingBox) {
    Aabb box{{-1, 0, -2}, {1, 2, 2}};
    struct Case {
        Vec3 p, expected;
    } cases[] = {
        {{0.5f, 1, 0}, {0.5f, 1, 0}}, // inside: the point itself
        {{5, 1, 0}, {1, 1, 0}},       // beside a face
        {{-3, -3, 9}, {-1, 0, 2}},    // off a corner
        {{1, 2, 2}, {1, 2, 2}},       // on the corner
    };
    for (const Case& c : cases)
        EXPECT_TRUE(nearlyEqual(closestPoint(box, c.p), c.expected));
    // The bounds of a turned box take its corners.
    Aabb turned = aabbOf(Shape::box({1, 0, 0}, {1, 1, 1}, Quat::euler(0, 45, 0)));
    EXPECT_TRUE(nearlyEqual(turned.min, {1 - 1.41421356f, -1, -1.41421356f}));
    EXPECT_TRUE(nearlyEqual(turned.max, {1 + 1.41421356f, 1, 1.41421356f}));
}

TEST(PhysicsShapes, KeptFramesAreBitForBitWhatTheyStandFor) {
    // The step keeps these instead of working them out again; anything less than the same bits would
    // change which pairs touch at their edges.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int i = 0; i < 2000; ++i) {
        const Quat raw{unit(rng), unit(rng), unit(rng), unit(rng)};
        const Shape box = Shape::box({unit(rng) * 50, unit(rng), unit(rng) * 50},
                                     {1 + unit(rng), 1 + unit(rng), 1 + unit(rng)}, raw);
        const Shape sphere = Shape::sphere(box.centre, 1 + unit(rng));
        for (const Shape& s : {box, sphere}) {
            const ShapeFrame f = frameOf(s);
            ASSERT_TRUE(same(f.box, aabbOf(s))) << i;
            ASSERT_TRUE(same(f.outerRadius, outerRadius(s))) << i;
        }
    }
}

TEST_F(PhysicsFixture, AFastBodyDoesNotPassThroughAThinWall) {
    struct Case {
        const char* what;
        Shape from, to;
        bool wallIsTrigger;
    } cases[] = {
        {"box, solid wall", cube({0, 0, -5}), cube({0, 0, 5}), false},
        {"box, trigger wall", cube({0, 0, -5}), cube({0, 0, 5}), true},
        {"sphere", Shape::sphere({0, 0, -5}, 0.2f), Shape::sphere({0, 0, 5}, 0.2f), false},
        // A long bar that turns a quarter round in one step sweeps over the wall's end.
        {"turning bar", Shape::box({-4, 0, 0}, {4, 0.2f, 0.2f}, Quat::euler(0, -45, 0)),
         Shape::box({-4, 0, 0}, {4, 0.2f, 0.2f}, Quat::euler(0, 45, 0)), false},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.add({Shape::box({0, 0, 0}, {3, 3, 0.05f}), 0, c.wallIsTrigger, true, 1, kNoBody});
        ProxyId body = w.add({c.from, 0, false, true, 2, 9});
        EXPECT_EQ(describe(w.step(0.02f)), "") << c.what;
        w.setShape(body, c.to);
        EXPECT_EQ(describe(w.step(0.02f)), c.wallIsTrigger ? "trigger+1/2" : "collision+1/2") << c.what;
        EXPECT_EQ(describe(w.step(0.02f)), c.wallIsTrigger ? "trigger-1/2" : "collision-1/2") << c.what;
    }
    // A teleport is a jump, not a movement: nothing is met on the way.
    PhysicsWorld w;
    w.add({Shape::box({0, 0, 0}, {3, 3, 0.05f}), 0, false, true, 1, kNoBody});
    ProxyId body = w.add({cube({0, 0, -5}), 0, false, true, 2, 9});
    w.step(0.02f);
    w.teleport(body, cube({0, 0, 5}));
    EXPECT_EQ(describe(w.step(0.02f)), "");
}

TEST_F(PhysicsFixture, EventsComeSortedByIdsWhateverTheOrderOfChanges) {
    // Five bodies and a trigger; they arrive and leave in a scrambled order.
    ProxyId zone = add(100, cube({0, 0, 0}, 10), true);
    auto outside = [](int i) { return cube({30.0f * i, 0, 50}); };
    auto inside = [](int i, float z = 0) { return cube({-8.0f + 4 * i, 0, z}); };
    std::vector<ProxyId> bodies;
    for (int i = 0; i < 5; ++i)
        bodies.push_back(add(i + 1, outside(i), false, i + 1));
    step();
    for (int i : {3, 0, 4})
        world.teleport(bodies[i], inside(i));
    EXPECT_EQ(step(), "trigger+100/1 trigger+100/4 trigger+100/5");
    world.teleport(bodies[4], inside(4, 1));
    world.teleport(bodies[1], inside(1));
    world.teleport(bodies[3], outside(3));
    EXPECT_EQ(step(), "trigger+100/2 trigger-100/4");
    // Order is by id, not by owner: the new trigger's id is above the bodies', so it comes second.
    world.remove(zone);
    for (int i = 0; i < 5; ++i)
        world.teleport(bodies[i], cube({200.0f + 3 * i, 0, 0}));
    add(0, cube({206, 0, 0}, 10), true);
    EXPECT_EQ(step(), "trigger-100/1 trigger-100/2 trigger-100/5 trigger+1/0 trigger+2/0 trigger+3/0 "
                      "trigger+4/0 trigger+5/0");
}

TEST(PhysicsShapes, BoxesOverlapByTheSeparatingAxisTest) {
    struct Case {
        const char* what;
        Shape a, b;
        bool overlap;
        Vec3 normal; // checked when overlapping and not zero
    } cases[] = {
        {"side by side", cube({0, 0, 0}), cube({0.9f, 0, 0}), true, {1, 0, 0}},
        {"faces touching", cube({0, 0, 0}), cube({1, 0, 0}), false, {}},
        {"apart", cube({0, 0, 0}), cube({0, 0, -1.1f}), false, {}},
        {"above, b's side", cube({0, 0, 0}), cube({0.2f, -0.8f, 0}), true, {0, -1, 0}},
        {"corner in", cube({0, 0, 0}), cube({1.15f, 0, 0}, 0.5f, Quat::euler(0, 45, 0)), true, {1, 0, 0}},
        {"corner short", cube({0, 0, 0}), cube({1.25f, 0, 0}, 0.5f, Quat::euler(0, 45, 0)), false, {}},
        // Crossed edges: every face axis overlaps and only an edge cross product separates.
        {"crossed edges apart",
         cube({0, 0, 0}, 0.5f, Quat::euler(0, 0, 45)),
         cube({1.45f, 0, 0}, 0.5f, Quat::euler(0, 45, 0)),
         false,
         {}},
        {"crossed edges in",
         cube({0, 0, 0}, 0.5f, Quat::euler(0, 0, 45)),
         cube({1.38f, 0, 0}, 0.5f, Quat::euler(0, 45, 0)),
         true,
         {1, 0, 0}},
        {"long thin boxes crossing",
         Shape::box({0, 0, 0}, {3, 0.1f, 0.1f}, Quat::euler(0, 30, 0)),
         Shape::box({0, 0.15f, 0}, {3, 0.1f, 0.1f}, Quat::euler(0, -60, 0)),
         true,
         {0, 1, 0}},
        {"long thin boxes one above",
         Shape::box({0, 0, 0}, {3, 0.1f, 0.1f}, Quat::euler(0, 30, 0)),
         Shape::box({0, 0.25f, 0}, {3, 0.1f, 0.1f}, Quat::euler(0, -60, 0)),
         false,
         {}},
        {"sphere by a face", cube({0, 0, 0}), Shape::sphere({0, 0, 0.9f}, 0.5f), true, {0, 0, 1}},
        {"sphere off a corner", cube({0, 0, 0}), Shape::sphere({0.8f, 0.8f, 0}, 0.4f), false, {}},
        {"sphere off a turned corner",
         cube({0, 0, 0}, 0.5f, Quat::euler(0, 45, 0)),
         Shape::sphere({1.0f, 0, 0}, 0.35f),
         true,
         {1, 0, 0}},
        {"sphere first, box second", Shape::sphere({0, 0, 0.9f}, 0.5f), cube({0, 0, 0}), true, {0, 0, -1}},
        {"sphere inside a box", cube({0, 0, 0}, 2), Shape::sphere({0, 1.5f, 0}, 0.1f), true, {0, 1, 0}},
        {"spheres", Shape::sphere({0, 0, 0}, 1), Shape::sphere({0, 1.5f, 0}, 0.6f), true, {0, 1, 0}},
        {"spheres apart", Shape::sphere({0, 0, 0}, 1), Shape::sphere({2, 0, 0}, 0.9f), false, {}},
    };
    for (const Case& c : cases) {
        auto hit = contact(c.a, c.b);
        ASSERT_EQ(hit.has_value(), c.overlap) << c.what;
        if (hit && !(c.normal == Vec3{})) {
            EXPECT_TRUE(nearlyEqual(hit->normal, c.normal, 1e-3f)) << c.what;
        }
    }
}

TEST_F(PhysicsFixture, BadShapesAndLayersAreRefusedWithAMessage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(add(1, Shape::box({0, 0, 0}, {1, -1, 1})).isNull());
    EXPECT_TRUE(add(1, Shape::sphere({nan, 0, 0}, 1)).isNull());
    EXPECT_TRUE(add(1, cube({0, 0, 0}), false, kNoBody, 32).isNull());
    EXPECT_EQ(logs.count("cannot add a collider"), 3u);
    ProxyId ok = add(1, cube({0, 0, 0}));
    EXPECT_FALSE(world.setShape(ok, cube({nan, 0, 0})));
    EXPECT_TRUE(logs.contains("cannot move a collider"));
    EXPECT_TRUE(nearlyEqual(world.desc(ok)->shape.centre, {0, 0, 0}));
    EXPECT_FALSE(world.setLayer(ok, -1));
    EXPECT_EQ(world.size(), 1u);
}

TEST(PhysicsBroadphase, FindsEachOverlappingPairOnceAsABruteForceSearchDoes) {
  // A lot's worth of boxes is swept along an axis, more fill the grid: both must find the same.
  for (int count : {400, 120}) {
    SCOPED_TRACE(count);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Aabb> boxes;
    for (int i = 0; i < count; ++i) {
        Vec3 c{unit(rng) * 40, unit(rng) * 4, unit(rng) * 40};
        // Mostly small boxes, some spanning many cells, a few too large for the grid.
        float size = i % 50 == 0 ? 30 : (i % 7 == 0 ? 6 : 0.2f + unit(rng) * 2);
        Vec3 h{size * unit(rng), size * unit(rng) * 0.5f, size * unit(rng)};
        boxes.push_back({c - h, c + h});
    }
    // Far out, where cell coordinates are clamped.
    boxes.push_back({{5e6f, 0, 0}, {5e6f + 2, 1, 1}});
    boxes.push_back({{5e6f + 1, 0, 0}, {5e6f + 3, 1, 1}});
    boxes.push_back({{-9e7f, -9e7f, -9e7f}, {-8e7f, -8e7f, -8e7f}});
    boxes.push_back({{-8.5e7f, -9e7f, -9e7f}, {-7e7f, -8e7f, -8e7f}});
    std::vector<std::uint8_t> active(boxes.size(), 1);
    active[3] = active[50] = 0;

    std::vector<SpatialHash::Pair> expected;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
            if (active[i] && active[j] && boxes[i].overlaps(boxes[j])) expected.push_back({i, j});
    EXPECT_GT(expected.size(), static_cast<std::size_t>(count) / 4);
    SpatialHash hash;
    EXPECT_EQ(hash.overlappingPairs(boxes, active), expected);
    // Given layers, it keeps only the pairs whose layers meet, the oversized boxes' too: 0 meets 0 and
    // 1, 2 meets only 3.
    const std::uint32_t meetsOf[4] = {0b0011, 0b0001, 0b1000, 0b0100};
    std::vector<std::uint32_t> groups, meets;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        groups.push_back(1u << (i % 4));
        meets.push_back(meetsOf[i % 4]);
    }
    std::vector<SpatialHash::Pair> meeting;
    for (auto [i, j] : expected)
        if (meets[i] & groups[j]) meeting.push_back({i, j});
    EXPECT_GT(meeting.size(), expected.size() / 5);
    EXPECT_LT(meeting.size(), expected.size());
    EXPECT_EQ(hash.overlappingPairs(boxes, active, groups, meets), meeting);
    // With no box of layer 3 about, those of layer 2 meet nothing: left out, they must still leave
    // every other pair as it was.
    std::vector<std::uint8_t> noThrees = active;
    for (std::uint32_t i = 3; i < boxes.size(); i += 4) noThrees[i] = 0;
    std::vector<SpatialHash::Pair> withoutThrees;
    for (auto [i, j] : meeting)
        if (noThrees[i] && noThrees[j]) withoutThrees.push_back({i, j});
    EXPECT_EQ(hash.overlappingPairs(boxes, noThrees, groups, meets), withoutThrees);
    EXPECT_EQ(hash.overlappingPairs(boxes, active, groups, meets), meeting);
    EXPECT_EQ(hash.overlappingPairs(boxes, active), expected);
    // Built again from fewer boxes, it forgets the others.
    std::fill(active.begin() + 10, active.end(), 0);
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](auto p) { return p.second >= 10; }),
                   expected.end());
    EXPECT_EQ(hash.overlappingPairs(boxes, active), expected);
    // And from more again, in a new order.
    std::fill(active.begin(), active.end(), 1);
    std::reverse(boxes.begin(), boxes.end());
    expected.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j])) expected.push_back({i, j});
    EXPECT_EQ(hash.overlappingPairs(boxes, active), expected);
  }
}

TEST(PhysicsSweep, PairsLeftUnsampledNeverTouchInAnySample) {
    // Random moving, turning and growing pairs near each other: whenever mayTouch rules a pair out,
    // sampling it finds nothing, and every pair that passes well clear is ruled out.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto shape = [&](Vec3 centre, bool sphere) {
        if (sphere) return Shape::sphere(centre, 0.1f + unit(rng));
        return Shape::box(centre, {0.1f + unit(rng), 0.1f + unit(rng), 0.1f + unit(rng)},
                          Quat::euler(unit(rng) * 360, unit(rng) * 360, unit(rng) * 360));
    };
    auto moved = [&](const Shape& s) {
        Shape m = s;
        m.centre += Vec3{unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f} * 8.0f;
        if (s.kind == ShapeKind::Sphere) {
            m.radius = 0.1f + unit(rng);
        } else {
            m.halfExtents = {0.1f + unit(rng), 0.1f + unit(rng), 0.1f + unit(rng)};
            m.rotation = Quat::euler(unit(rng) * 360, unit(rng) * 360, unit(rng) * 360);
        }
        return m;
    };
    int clear = 0, touching = 0;
    for (int i = 0; i < 20000; ++i) {
        Vec3 base{unit(rng) * 100 - 50, 0, unit(rng) * 100 - 50};
        Shape a0 = shape(base, i % 3 == 0);
        Shape b0 = shape(base + Vec3{unit(rng), unit(rng), unit(rng)} * 6.0f, i % 5 == 0);
        Shape a1 = i % 7 == 0 ? a0 : moved(a0), b1 = moved(b0);
        Motion a = motionOf(a0, a1), b = motionOf(b0, b1);
        ASSERT_EQ(substepCount(a, b), substepCount(a0, a1, b0, b1));
        bool touches = sweptContact(a0, a1, b0, b1).has_value();
        touching += touches ? 1 : 0;
        if (!mayTouch(a, b)) {
            ASSERT_FALSE(touches) << i;
        }
        // The centres' nearest pass, sampled finely enough to be off by less than 0.1.
        float nearest = std::numeric_limits<float>::infinity();
        for (int k = 0; k <= 100; ++k) {
            float t = static_cast<float>(k) / 100;
            nearest = std::min(nearest, distance(lerp(a0.centre, a1.centre, t), lerp(b0.centre, b1.centre, t)));
        }
        if (nearest > 1.5f * (a.outerRadius + b.outerRadius) + 0.2f) {
            ++clear;
            ASSERT_FALSE(mayTouch(a, b)) << i;
        }
    }
    EXPECT_GT(clear, 2000);
    EXPECT_GT(touching, 300);
    // Where the bounding spheres are all but tight, and paths that cross mid-step with both ends far
    // apart: kept, and touching.
    struct Case {
        const char* what;
        Shape a0, a1, b0, b1;
    } tight[] = {
        {"spheres grazing at the end", Shape::sphere({}, 0.5f), Shape::sphere({}, 0.5f),
         Shape::sphere({10, 0, 0}, 0.5f), Shape::sphere({0.999f, 0, 0}, 0.5f)},
        {"cubes meeting corner to corner", cube({}), cube({}), cube({5, 5, 5}), cube({0.999f, 0.999f, 0.999f})},
        {"crossing paths", cube({-5, 0, 0}), cube({5, 0, 0}), cube({0, 0, -5}), cube({0, 0, 5})},
    };
    for (const Case& c : tight) {
        EXPECT_TRUE(mayTouch(motionOf(c.a0, c.a1), motionOf(c.b0, c.b1))) << c.what;
        EXPECT_TRUE(sweptContact(c.a0, c.a1, c.b0, c.b1).has_value()) << c.what;
    }
}
