#include "content/swipe_dressing.h"

#include "content/swipe_level_template.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "platform/physics/collider.h"
#include "platform/render/blob_shadow.h"

#include <string>

namespace content {
namespace {

using engine::Object;
using engine::Vec3;

constexpr float kModelPlaneLength = 3.7f; // the plane models' nose-to-tail length
constexpr const char* kBodies[] = {"plane_standard", "plane_pack1", "plane_pack2", "plane_pack3", "plane_pack4"};

engine::MeshRenderer* show(engine::Engine& engine, Object& o, const char* model) {
    engine::MeshPtr mesh = engine.system<engine::ModelLibrary>().model(engine, model);
    if (!mesh) return nullptr;
    // The model replaces whatever simple shape the level template gave the object.
    auto* r = o.getComponent<engine::MeshRenderer>();
    if (!r) r = &o.addComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material = engine::Material{};
    return r;
}

Object& prop(engine::Engine& engine, Object& parent, const std::string& name, const char* model, Vec3 at,
             float yaw = 0, Vec3 scale = Vec3::one()) {
    Object& o = engine.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.transform().setLocalScale(scale);
    show(engine, o, model);
    return o;
}

// A small fixed hash, so scenery differs between levels but never between runs.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

float unit(uint32_t seed) { return float(hash(seed) & 0xffff) / 65535.0f; }

void dressPieces(engine::Engine& engine, Object& lot) {
    for (const engine::ObjectRef& ref : lot.transform().children()) {
        Object* car = ref.get();
        if (!car || !car->compareTag("Player")) continue;
        car->addComponent<engine::render::BlobShadow>();
        // The piece's length is its sensor's; the bodies are stretched along it.
        float length = kModelPlaneLength;
        if (auto* sensor = car->getComponent<engine::BoxCollider>()) length = sensor->size.z;
        for (int b = 0; b < 5; ++b) {
            Object* body = car->find("Body" + std::to_string(b));
            if (!body) continue;
            show(engine, *body, kBodies[b]);
            body->transform().setLocalScale({1, 1, length / kModelPlaneLength});
            if (b > 0) body->setActive(false);
        }
    }
}

void dressLotGround(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    Object& ground = engine.world().createObject("Ground", &level.transform());
    // Grass under everything the camera sees.
    Object& field = engine.world().createObject("Grass", &ground.transform());
    field.transform().setLocalPosition({0, -0.12f, -4});
    field.transform().setLocalScale({f.halfWidth * 2 + 60, 0.1f, f.halfDepth * 2 + 70});
    auto& grass = field.addComponent<engine::MeshRenderer>();
    grass.mesh = engine::Mesh::primitive(engine::PrimitiveShape::Box);
    grass.material.baseColor = engine::Color::hex(0x8fd16a);

    for (int c = 0; c < data.columns; ++c)
        for (int r = 0; r < data.rows; ++r)
            prop(engine, ground, "Cell" + std::to_string(c) + "_" + std::to_string(r), "lot_cell",
                 cellCentre(data, {c, r}));
    // The curb around the lot, with a gap nowhere: pieces leave over it onto the road.
    const float t = 0.3f;
    struct Side {
        const char* name;
        Vec3 at, size;
    };
    const Side sides[] = {{"CurbNorth", {0, 0, f.halfDepth + t / 2}, {f.halfWidth * 2 + 2 * t, 1, t}},
                          {"CurbSouth", {0, 0, -f.halfDepth - t / 2}, {f.halfWidth * 2 + 2 * t, 1, t}},
                          {"CurbEast", {f.halfWidth + t / 2, 0, 0}, {t, 1, f.halfDepth * 2}},
                          {"CurbWest", {-f.halfWidth - t / 2, 0, 0}, {t, 1, f.halfDepth * 2}}};
    for (const Side& s : sides) prop(engine, ground, s.name, "lot_curb", s.at, 0, s.size);
}

void dressRoad(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    Object& road = engine.world().createObject("RoadLook", &level.transform());
    const float x = f.halfWidth + LotFrame::kRoadOffset, z = f.halfDepth + LotFrame::kRoadOffset;
    const float w = LotFrame::kRoadWidth - 0.6f;
    const float seg = 2.0f;
    int n = 0;
    auto strip = [&](Vec3 from, Vec3 to) {
        Vec3 d = to - from;
        float len = d.length();
        int count = std::max(1, int(std::round(len / seg)));
        float yaw = std::atan2(d.x, d.z) * engine::kRadToDeg;
        for (int i = 0; i < count; ++i) {
            Vec3 at = from + d * ((float(i) + 0.5f) / float(count));
            prop(engine, road, "Road" + std::to_string(n++), "road_segment", at, yaw, {w, 1, len / float(count) + 0.02f});
        }
    };
    strip({-x, 0, -z}, {-x, 0, z});
    strip({-x, 0, z}, {x, 0, z});
    strip({x, 0, z}, {x, 0, -z});
    strip({x, 0, -z}, {-x, 0, -z});
    strip({0, 0, -z - w * 0.5f}, {0, 0, -z - LotFrame::kFinishLane - 1.5f});
    // Corners: plain asphalt squares where two strips meet.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            Object& c = engine.world().createObject("Corner", &road.transform());
            c.transform().setLocalPosition({sx * x, -0.045f, sz * z});
            c.transform().setLocalScale({w, 0.08f, w});
            auto& r = c.addComponent<engine::MeshRenderer>();
            r.mesh = engine::Mesh::primitive(engine::PrimitiveShape::Box);
            r.material.baseColor = engine::Color::hex(0x414957);
        }
    const float endZ = -z - LotFrame::kFinishLane;
    prop(engine, road, "ExitBarrier", "exit_barrier", {-w * 0.5f - 0.3f, 0, endZ + 1.0f}, 0);
    prop(engine, road, "FinishFlag", "finish_flag", {w * 0.5f + 0.5f, 0, endZ + 0.5f}, 0);
}

void dressBlockers(engine::Engine& engine, Object& lot) {
    for (const engine::ObjectRef& ref : lot.transform().children()) {
        Object* o = ref.get();
        if (!o) continue;
        const std::string& name = o->name();
        if (name.rfind("Obstacle", 0) == 0) {
            show(engine, *o, "obstacle_block");
            o->addComponent<engine::render::BlobShadow>().opacity = 0.25f;
        } else if (name.rfind("Hurdle", 0) == 0) {
            show(engine, *o, "hurdle");
        } else if (name.rfind("Pedestrian", 0) == 0 && name.find("From") == std::string::npos &&
                   name.find("To") == std::string::npos) {
            show(engine, *o, "pedestrian");
            o->addComponent<engine::render::BlobShadow>().spread = 1.6f;
        }
    }
}

void dressScenery(engine::Engine& engine, Object& level, const SwipeLevel& data, int index) {
    const LotFrame f = lotFrame(data);
    Object& scenery = engine.world().createObject("Scenery", &level.transform());
    const float x = f.halfWidth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.2f;
    const float z = f.halfDepth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.2f;
    uint32_t seed = uint32_t(index) * 7919u + 17u;
    int n = 0;
    // Lamps along both long sides of the road.
    for (float sz = -z + 2; sz <= z - 1; sz += 6.0f) {
        prop(engine, scenery, "Lamp" + std::to_string(n++), "lamp", {-x + 0.4f, 0, sz}, 90);
        prop(engine, scenery, "Lamp" + std::to_string(n++), "lamp", {x - 0.4f, 0, sz}, -90);
    }
    // Trees and houses beyond, in rows with small jitter.
    const char* trees[] = {"tree_round", "tree_pine"};
    for (float sz = -z - 6; sz <= z + 8; sz += 3.2f) {
        for (float side : {-1.0f, 1.0f}) {
            for (int row = 0; row < 3; ++row) {
                ++seed;
                float px = side * (x + 1.6f + float(row) * 3.2f + unit(seed) * 1.2f);
                float pz = sz + unit(seed * 3) * 1.4f;
                float s = 0.8f + unit(seed * 5) * 0.5f;
                if (row == 2 && unit(seed * 7) > 0.55f)
                    prop(engine, scenery, "House" + std::to_string(n++), unit(seed * 11) > 0.5f ? "building_tall" : "building_small",
                         {px + side * 1.5f, 0, pz}, side > 0 ? -90.0f : 90.0f);
                else
                    prop(engine, scenery, "Tree" + std::to_string(n++), trees[hash(seed) & 1], {px, 0, pz}, unit(seed * 13) * 360,
                         {s, s, s});
            }
        }
    }
    // Trees behind the lot, and cones by the exit.
    for (float sx = -x - 4; sx <= x + 4; sx += 3.0f) {
        ++seed;
        prop(engine, scenery, "Tree" + std::to_string(n++), trees[hash(seed) & 1], {sx + unit(seed) * 1.0f, 0, z + 1.5f + unit(seed * 3) * 2},
             unit(seed * 13) * 360);
    }
    const float endZ = -(f.halfDepth + LotFrame::kRoadOffset) - LotFrame::kFinishLane;
    for (int i = 0; i < 3; ++i) {
        float along = endZ + 2.0f + float(i) * 1.5f;
        prop(engine, scenery, "Cone" + std::to_string(n++), "traffic_cone", {-LotFrame::kRoadWidth * 0.5f - 0.4f, 0, along});
        prop(engine, scenery, "Cone" + std::to_string(n++), "traffic_cone", {LotFrame::kRoadWidth * 0.5f + 0.4f, 0, along});
    }
}

} // namespace

void dressSwipeLevel(engine::Engine& engine, Object& level, const SwipeLevel& data, int index) {
    if (Object* lot = level.find("Lot")) {
        dressPieces(engine, *lot);
        dressBlockers(engine, *lot);
    }
    dressLotGround(engine, level, data);
    dressRoad(engine, level, data);
    dressScenery(engine, level, data, index);
}

void addSwipeCamera(engine::Engine& engine, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    const Vec3 lo = f.viewMin(), hi = f.viewMax();
    Object& o = engine.world().createObject("Main Camera");
    o.setTag("MainCamera");
    auto& cam = o.addComponent<engine::Camera>();
    cam.fieldOfView = 50;
    cam.background = engine::Color::hex(0xa9dcf5);
    // Looking down steeply from the south, far enough back that the lot and the exit fit a 9:16 screen.
    const float pitch = 62;
    const Vec3 centre{(lo.x + hi.x) * 0.5f, 0, (lo.z + hi.z) * 0.5f};
    const float halfWidth = (hi.x - lo.x) * 0.5f, halfDepth = (hi.z - lo.z) * 0.5f;
    const float aspect = 9.0f / 16.0f;
    const float tanV = std::tan(cam.fieldOfView * 0.5f * engine::kDegToRad);
    const float distance = std::max(halfWidth / (tanV * aspect), halfDepth * std::sin(pitch * engine::kDegToRad) / tanV) * 1.05f;
    const engine::Quat rot = engine::Quat::euler(pitch, 0, 0);
    o.transform().setRotation(rot);
    o.transform().setPosition(centre - rot.forward() * distance);

    Object& sun = engine.world().createObject("Sun");
    sun.transform().setEulerAngles({50, 35, 0});
    sun.addComponent<engine::render::SceneLight>();
}

} // namespace content
