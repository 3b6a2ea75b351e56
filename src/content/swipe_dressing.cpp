/*
 * Turns the bare objects of a swipe level into the visible scene. Objects the level already has,
 * such as pieces, blockers and the finish, are found by tag or name and get a model put on them;
 * the ground, road and roadside are new objects laid out from the lot's measurements. Both ways
 * end in one helper that looks the model up and sets the mesh. A model that can't be found leaves
 * its object without that look, and the rest of the dressing goes on.
 */
#include "content/swipe_dressing.h"

#include "content/swipe_level_template.h"
#include "menus/pack_catalogue.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "platform/physics/collider.h"
#include "platform/render/blob_shadow.h"

#include <string>

namespace content {

// Mixes the bits by shifts and wrapping unsigned multiplication, then scales the low 16 bits, so
// both 0 and 1 can come out. Seed 0 stays 0 through every step and gives exactly 0.
float fixedUnit(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return float(x & 0xffff) / 65535.0f;
}

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kModelPlaneLength = 3.7f; // the plane models' nose-to-tail length

// Returns null when the model is missing, and then the object keeps the shape it had.
engine::MeshRenderer* show(engine::Engine& engine, Object& o, std::string_view model) {
    engine::MeshPtr mesh = engine.system<engine::ModelLibrary>().model(engine, model);
    if (!mesh) return nullptr;
    // The model replaces whatever simple shape the level template gave the object.
    auto* r = o.getComponent<engine::MeshRenderer>();
    if (!r) r = &o.addComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    // A fresh material drops the colour of the simple shape, which would otherwise stay on the
    // model.
    r->material = engine::Material{};
    return r;
}

void dressPieces(engine::Engine& engine, Object& lot) {
    const menus::PackCatalogue& packs = menus::packCatalogue(engine);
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
            // A body the catalogue does not fill wears the standard model.
            std::string model = packs.bodyModel(b);
            show(engine, *body, model.empty() ? std::string_view("plane_standard") : std::string_view(model));
            // Only the length is stretched: a sensor 7.4 long gives a z scale of 2, while width
            // and height keep the model's size.
            body->transform().setLocalScale({1, 1, length / kModelPlaneLength});
            // All bodies are dressed now, but only the first starts visible.
            if (b > 0) body->setActive(false);
        }
    }
}

void dressLotGround(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    Object& ground = engine.world().createObject("Ground", &level.transform());

    for (int c = 0; c < data.columns; ++c)
        for (int r = 0; r < data.rows; ++r)
            placeModel(engine, ground, "Cell" + std::to_string(c) + "_" + std::to_string(r), "lot_cell",
                 cellCentre(data, {c, r}));
    // The curb around the lot, with a gap nowhere: pieces leave over it onto the road.
    const float t = 0.3f;
    struct Side {
        const char* name;
        Vec3 at, size;
    };
    // The north and south sides run one thickness past each end to fill the corners. With a half
    // width of 5 they are 10.6 long, and the east side, centred at 5.15, covers 5 to 5.3.
    const Side sides[] = {{"CurbNorth", {0, 0, f.halfDepth + t / 2}, {f.halfWidth * 2 + 2 * t, 1, t}},
                          {"CurbSouth", {0, 0, -f.halfDepth - t / 2}, {f.halfWidth * 2 + 2 * t, 1, t}},
                          {"CurbEast", {f.halfWidth + t / 2, 0, 0}, {t, 1, f.halfDepth * 2}},
                          {"CurbWest", {-f.halfWidth - t / 2, 0, 0}, {t, 1, f.halfDepth * 2}}};
    for (const Side& s : sides) placeModel(engine, ground, s.name, "lot_curb", s.at, 0, s.size);
}

void dressRoad(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    Object& road = engine.world().createObject("RoadLook", &level.transform());
    const float x = f.halfWidth + LotFrame::kRoadOffset, z = f.halfDepth + LotFrame::kRoadOffset;
    const float w = LotFrame::kRoadWidth - 0.6f;
    const float seg = 2.0f;
    // Shared by the strips and the corners, so the numbers in their names never repeat.
    int n = 0;
    // Splits a stretch into whole segments of about 2 units and fits them to its length: 9 units
    // make 5 segments of 1.8. The minimum of one avoids dividing by zero on a very short stretch,
    // and the extra 0.02 overlaps neighbours to hide the seams.
    auto strip = [&](Vec3 from, Vec3 to) {
        Vec3 d = to - from;
        float len = d.length();
        int count = std::max(1, int(std::round(len / seg)));
        // Yaw 0 looks along +z and 90 along +x, hence x before z.
        float yaw = std::atan2(d.x, d.z) * engine::kRadToDeg;
        for (int i = 0; i < count; ++i) {
            Vec3 at = from + d * ((float(i) + 0.5f) / float(count));
            placeModel(engine, road, "Road" + std::to_string(n++), "road_segment", at, yaw, {w, 1, len / float(count) + 0.02f});
        }
    };
    // Straight strips between the corners; the south side is split by the junction of the exit lane.
    const float h = w * 0.5f;
    // Each strip stops half a width short of the corner's centre, since the corner piece is a full
    // width square.
    strip({-x, 0, -z + h}, {-x, 0, z - h});
    strip({-x + h, 0, z}, {x - h, 0, z});
    strip({x, 0, z - h}, {x, 0, -z + h});
    strip({x - h, 0, -z}, {h, 0, -z});
    strip({-h, 0, -z}, {-x + h, 0, -z});
    // The exit lane starts at the junction's south edge and runs 1.5 past the finish.
    strip({0, 0, -z - h}, {0, 0, -z - LotFrame::kFinishLane - 1.5f});
    // The corner model turns from south to east; each corner is it turned by a quarter more.
    const struct {
        float sx, sz, yaw;
    } corners[] = {{-1, 1, 0}, {1, 1, 90}, {1, -1, 180}, {-1, -1, 270}};
    for (const auto& c : corners)
        placeModel(engine, road, "Corner" + std::to_string(n++), "road_corner", {c.sx * x, 0, c.sz * z}, c.yaw, {w, 1, w});
    placeModel(engine, road, "Junction", "road_junction", {0, 0, -z}, 0, {w, 1, w});
    const float endZ = -z - LotFrame::kFinishLane;
    placeModel(engine, road, "FinishFlag", "finish_flag", {w * 0.5f + 0.5f, 0, endZ + 0.5f}, 0);
}

void dressBlockers(engine::Engine& engine, Object& lot) {
    for (const engine::ObjectRef& ref : lot.transform().children()) {
        Object* o = ref.get();
        if (!o) continue;
        const std::string& name = o->name();
        // `rfind` from position 0 tests for a prefix, so "Obstacle3" matches. For pedestrians,
        // names containing "From" or "To" are left undressed.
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

// Lamps along both long sides of the road, and cones by the exit.
void dressRoadside(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    const LotFrame f = lotFrame(data);
    Object& roadside = engine.world().createObject("Roadside", &level.transform());
    const float x = f.halfWidth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 0.8f;
    const float z = f.halfDepth + LotFrame::kRoadOffset + LotFrame::kRoadWidth * 0.5f + 1.2f;
    int n = 0;
    // Lamps stand in facing pairs every 6 units. With z at 12 the pairs are at -10, -4, 2 and 8.
    for (float sz = -z + 2; sz <= z - 1; sz += 6.0f) {
        placeModel(engine, roadside, "Lamp" + std::to_string(n++), "lamp", {-x, 0, sz}, 90);
        placeModel(engine, roadside, "Lamp" + std::to_string(n++), "lamp", {x, 0, sz}, -90);
    }
    const float endZ = -(f.halfDepth + LotFrame::kRoadOffset) - LotFrame::kFinishLane;
    for (int i = 0; i < 3; ++i) {
        // Three rows, at 2, 3.5 and 5 units before the end of the lane, with a cone just outside
        // each edge.
        float along = endZ + 2.0f + float(i) * 1.5f;
        placeModel(engine, roadside, "Cone" + std::to_string(n++), "traffic_cone", {-LotFrame::kRoadWidth * 0.5f - 0.4f, 0, along});
        placeModel(engine, roadside, "Cone" + std::to_string(n++), "traffic_cone", {LotFrame::kRoadWidth * 0.5f + 0.4f, 0, along});
    }
}

} // namespace

Object& placeModel(engine::Engine& engine, Object& parent, const std::string& name, const char* model, Vec3 at,
                   float yaw, Vec3 scale) {
    Object& o = engine.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.transform().setLocalScale(scale);
    show(engine, o, model);
    return o;
}

// Call it once per level: a second call would add another ground, road and roadside, and more
// shadows. The lot, finish and barrier are optional and skipped when absent.
void dressSwipeLevel(engine::Engine& engine, Object& level, const SwipeLevel& data) {
    if (Object* lot = level.find("Lot")) {
        dressPieces(engine, *lot);
        dressBlockers(engine, *lot);
    }
    dressLotGround(engine, level, data);
    dressRoad(engine, level, data);
    // The finish is painted across the lane, not a pad lying on it.
    if (Object* finish = level.find("Finish")) show(engine, *finish, "finish_line");
    if (Object* barrier = level.find("ExitBarrier")) {
        show(engine, *barrier, "exit_barrier");
        if (Object* arm = barrier->find("Arm")) show(engine, *arm, "exit_barrier_arm");
    }
    dressRoadside(engine, level, data);
}

} // namespace content
