/*
 * Turns a level's grid data into an object tree under one template root: planes, turn markers,
 * border walls and walkers, then the painted ground. Cell positions and field sizes come from
 * tap_rules, so sensors and paint share coordinates around a field centred on the origin. The
 * layer numbers from setUpTapLayers go on the colliding objects, so that call has to come before
 * buildTapLevelTemplate. The scenery is a separate object that takes nothing but sizes from the
 * level it is given.
 */
#include "content/tap_level_template.h"

#include "ambient/npc_hit.h"
#include "ambient/randommove.h"
#include "content/face_camera.h"
#include "content/pulse.h"
#include "content/service_vehicles.h"
#include "content/swipe_dressing.h"
#include "content/swipe_models.h"
#include "levels/tap/rules.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/model_file.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/blob_shadow.h"
#include "tapmode/levels_data.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"
#include "tapmode/plane_hint_controller.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <system_error>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;
namespace rules = tap_rules;

// Set on the plane's root, so children and colliders inherit it. World sizes are divided by it: an
// arrow scaled 1.3 / 1.05 under this parent ends up at 1.3.
constexpr float kPlaneModelScale = 1.05f;
// The walkers' model is made for the swipe lot's smaller cells.
constexpr float kPedestrianScale = 1.7f;
// A hint probe taxis this many times as fast as its plane, so the slowest route of the largest field
// is decided in about two seconds (the half-second turns keep their time).
constexpr float kProbePace = 12.0f;
// Goes into turnSprites in this order, so reordering the list changes which arrow an index there
// stands for; kReactions and emojiArray are tied in the same way.
constexpr std::array<const char*, 5> kArrows{"turn_arrow_straight", "turn_arrow_right", "turn_arrow_left",
                                             "turn_arrow_uturn_right", "turn_arrow_uturn_left"};
constexpr std::array<const char*, 7> kReactions{"reaction_angry", "reaction_shocked", "reaction_dizzy", "reaction_neutral",
                                                "reaction_happy", "reaction_cool", "reaction_love"};

// The offset is in the parent's space and scales with it: 1.3 up on a plane scaled 1.05 is about
// 1.37 up in the world.
Object& child(engine::World& world, Object& parent, std::string name, Vec3 localPosition = {}) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

// Shows the model of that name from assets/models/ on the object itself.
void placeModelOn(engine::Engine& e, Object& o, const char* model) {
    engine::MeshPtr mesh = e.system<engine::ModelLibrary>().model(e, model);
    // Without a mesh the object stays as it was, perhaps with no renderer, so later code has to
    // check for one, as the hint glow does.
    if (!mesh) return;
    auto* r = o.getComponent<engine::MeshRenderer>();
    if (!r) r = &o.addComponent<engine::MeshRenderer>();
    r->mesh = mesh;
}

engine::BoxCollider& box(Object& o, Vec3 size, Vec3 centre = {}) {
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.centre = centre;
    c.isTrigger = true;
    return c;
}

// Four liveries: the material tints every part of the plane's model.
std::vector<engine::Material> bodyMaterials() {
    std::vector<engine::Material> out;
    for (auto [name, tint] : {std::pair{"Classic", Color::white()}, std::pair{"Sunset", Color::hex(0xFFE2C2)},
                              std::pair{"Glacier", Color::hex(0xC8E4FF)}, std::pair{"Meadow", Color::hex(0xD4F5DA)}}) {
        engine::Material m;
        m.name = name;
        m.baseColor = tint;
        out.push_back(m);
    }
    return out;
}

engine::AudioClipPtr clip(engine::Engine& e, const char* name) {
    return e.system<engine::AudioSystem>().loadClip(e.assetPath(std::string("audio/") + name + ".wav").string());
}

// Builds the root with its sensor, then the controller's settings, then the children the
// controller points to. The probe comes after these because it copies distance, speed and turning
// distance from the controller.
void addPlane(engine::World& world, Object& parent, const TapLevel& level, const TapPlane& p, int i,
              const TapLayers& layers) {
    engine::Engine& e = world.engine();
    Object& o = child(world, parent, "Plane" + std::to_string(i), rules::cellCentre(level, p.cell));
    o.setTag("Player");
    o.setLayer(layers.plane);
    o.transform().setEulerAngles({0, tapHeadingYaw(p.heading), 0});
    o.transform().setLocalScale({kPlaneModelScale, kPlaneModelScale, kPlaneModelScale});
    o.addComponent<engine::Rigidbody>();
    // The sensor is given in world units; the object's scale is undone.
    box(o, Vec3{rules::kPlaneWidth, 1.0f, rules::kPlaneLength} / kPlaneModelScale, {0, 0.5f / kPlaneModelScale, 0});
    placeModelOn(e, o, "plane_standard");
    o.addComponent<engine::render::BlobShadow>();
    o.addComponent<engine::AudioSource>();

    auto& plane = o.addComponent<tapmode::PlaneController>();
    plane.distance = rules::planeDistance(level);
    // This field is given a duration in seconds, so a smaller value means a faster plane.
    plane.speed = rules::planeSeconds(level);
    plane.distanceForTurn = rules::kDistanceForTurn;
    plane.turn = p.turn;
    plane.isCloseUturn = p.closeUturn;
    plane.materials = bodyMaterials();
    plane.clickSound = clip(e, "click");
    plane.skidSound = clip(e, "skid");
    plane.crashSound = clip(e, "crash");
    plane.planeExitSound = clip(e, "plane_exit");
    for (size_t a = 0; a < kArrows.size(); ++a) {
        // Large and on top, so the player reads which way a plane will turn before tapping it.
        Object& arrow = child(world, o, "TurnSprite" + std::to_string(a), {0, 1.3f, -0.35f});
        arrow.transform().setLocalScale(Vec3::one() * (1.3f / kPlaneModelScale));
        placeModelOn(e, arrow, kArrows[a]);
        plane.turnSprites.push_back(&arrow);
    }
    for (size_t r = 0; r < kReactions.size(); ++r) {
        Object& bubble = child(world, o, "Emoji" + std::to_string(r), {0, 2.1f, 0});
        bubble.transform().setLocalScale(Vec3::one() * (1.8f / kPlaneModelScale));
        placeModelOn(e, bubble, kReactions[r]);
        bubble.addComponent<FaceCamera>();
        bubble.setActive(false);
        plane.emojiArray.push_back(&bubble);
    }
    // Green, apart from the yellow of the markings and the markers, and swelling while lit.
    Object& glow = child(world, o, "HintGlow");
    placeModelOn(e, glow, "hint_glow");
    if (auto* look = glow.getComponent<engine::MeshRenderer>()) look->material.emissive = Color::hex(0x0E5A2A);
    glow.addComponent<Pulse>();
    glow.setActive(false);
    plane.hintGlow = &glow;
    // The hint probe: a hidden, unseen stand-in of the plane with the plane's body that the hint sends
    // along its route, on a layer of its own.
    Object& probe = child(world, o, "HintTesting");
    probe.setLayer(layers.probe);
    probe.addComponent<engine::Rigidbody>();
    // As a child without an offset, the probe shares the plane's place, heading and scale, hence
    // the same division. The boxes have to stay equal, or the probe could pass a gap that the
    // plane cannot.
    box(probe, Vec3{rules::kPlaneWidth, 1.0f, rules::kPlaneLength} / kPlaneModelScale, {0, 0.5f / kPlaneModelScale, 0});
    auto& hint = probe.addComponent<tapmode::PlaneHintController>();
    hint.distance = plane.distance;
    // Dividing the seconds shortens the trip: a plane that takes 6 s has a probe that takes 0.5 s
    // over the same distance.
    hint.speed = plane.speed / kProbePace;
    hint.distanceForTurn = plane.distanceForTurn;
    hint.turn = p.turn;
    probe.setActive(false);
    plane.hintTesting = &probe;
    o.addComponent<tapmode::PathRecorder>();
}

// The marker is not scaled, so its box is in world units. It covers 0 to 1 above the ground, the
// same span as the planes' sensors.
void addMarker(engine::World& world, Object& parent, const TapLevel& level, TapCell cell, int i, const TapLayers& layers) {
    Object& o = child(world, parent, "Marker" + std::to_string(i), rules::cellCentre(level, cell));
    o.setTag("RoadEndTrigger");
    o.setLayer(layers.marker);
    box(o, {rules::kMarkerSize, 1.0f, rules::kMarkerSize}, {0, 0.5f, 0});
    placeModelOn(world.engine(), o, "turn_marker");
}

void addBorder(engine::World& world, Object& parent, const TapLevel& level, const TapLayers& layers) {
    const float hw = rules::halfWidth(level), hd = rules::halfDepth(level);
    const float g = rules::kBorderGap, t = rules::kBorderThickness;
    struct Side {
        const char* name;
        Vec3 centre, size;
    };
    // North and south run through the corners and east and west fill the space between, so the
    // ring closes without overlaps. With hw 10, g 1 and t 2, the east wall is centred at 12 and
    // covers 11 to 13, and the north wall is 26 long, from -13 to 13.
    const Side sides[] = {
        {"BorderNorth", {0, 0.5f, hd + g + t / 2}, {2 * (hw + g + t), 1, t}},
        {"BorderSouth", {0, 0.5f, -(hd + g + t / 2)}, {2 * (hw + g + t), 1, t}},
        {"BorderEast", {hw + g + t / 2, 0.5f, 0}, {t, 1, 2 * (hd + g)}},
        {"BorderWest", {-(hw + g + t / 2), 0.5f, 0}, {t, 1, 2 * (hd + g)}},
    };
    for (const Side& s : sides) {
        Object& o = child(world, parent, s.name, s.centre);
        o.setTag("WorldBorder");
        o.setLayer(layers.border);
        // No centre is passed because the object itself already stands 0.5 up.
        box(o, s.size);
    }
}

// The root carries the sensor and the patrol; the model sits on a scaled child so that its scale
// does not enlarge the sensor.
void addPedestrian(engine::World& world, Object& parent, const TapLevel& level, const TapPedestrian& p, int i,
                   const TapLayers& layers) {
    const std::string name = "Pedestrian" + std::to_string(i);
    Object& walker = child(world, parent, name, rules::cellCentre(level, p.from));
    walker.setTag("NPC_Hit");
    walker.setLayer(layers.pedestrian);
    walker.addComponent<engine::Rigidbody>();
    auto& body = walker.addComponent<engine::SphereCollider>();
    // Centred 1.2 up, the sphere covers 0.6 to 1.8 above the ground and meets the planes' sensors,
    // which end at 1. Raised by another 0.4 it would let planes pass underneath.
    body.radius = 0.6f;
    body.centre = {0, 1.2f, 0};
    body.isTrigger = true;
    walker.addComponent<Game::NPCHit>();
    auto& patrol = walker.addComponent<Game::randommove>();
    patrol.patrolWalkSpeed = p.speed;
    Object& look = child(world, walker, "Body");
    look.transform().setLocalScale(Vec3::one() * kPedestrianScale);
    placeModelOn(world.engine(), look, "pedestrian");
    walker.addComponent<engine::render::BlobShadow>().spread = 1.6f;
    // The route's points stay behind when the walker moves, so they hang from the level, not from it.
    Object& from = child(world, parent, name + "From", rules::cellCentre(level, p.from));
    Object& to = child(world, parent, name + "To", rules::cellCentre(level, p.to));
    // The walker is created on its from cell, so the far end is listed first.
    patrol.patrolPoints = {&to, &from};
}

// The apron under the field and out to the border, a taxiway line through every row and column, a
// stand under each plane and the border painted as a red and white edge.
void dressField(engine::World& world, Object& root, const TapLevel& level) {
    Object& ground = child(world, root, "Apron");
    // Unlike in addBorder, these half sizes already include the gap, so slab and lines end at the
    // walls' inner faces.
    const float hw = rules::halfWidth(level) + rules::kBorderGap, hd = rules::halfDepth(level) + rules::kBorderGap;
    Object& slab = child(world, ground, "Concrete", {0, 0, 0});
    swipe_models::draw(slab, swipe_models::slab(2 * hw, 2 * hd), Color::hex(0x9AA4AF));
    const Color line = Color::hex(0xFFD54A);
    for (int c = 0; c < level.columns; ++c) {
        Object& o = child(world, ground, "LineColumn" + std::to_string(c), Vec3{rules::cellCentre(level, {c, 0}).x, 0.015f, 0});
        swipe_models::draw(o, swipe_models::slab(0.16f, 2 * hd), line);
    }
    for (int r = 0; r < level.rows; ++r) {
        Object& o = child(world, ground, "LineRow" + std::to_string(r), Vec3{0, 0.015f, rules::cellCentre(level, {0, r}).z});
        swipe_models::draw(o, swipe_models::slab(2 * hw, 0.16f), line);
    }
    for (const TapPlane& p : level.planes) {
        // Hangs from the ground and not from the plane, so the stand stays when the plane leaves.
        Object& stand = child(world, ground, "Stand" + std::to_string(p.cell.column) + "_" + std::to_string(p.cell.row),
                              rules::cellCentre(level, p.cell) + Vec3{0, 0.02f, 0});
        stand.transform().setLocalEulerAngles({0, tapHeadingYaw(p.heading), 0});
        placeModelOn(world.engine(), stand, "parking_stand");
    }
    const float edge = 0.5f;
    struct Strip {
        const char* name;
        Vec3 at, size;
    };
    // Each strip is moved inwards by half its width: with hd 8 the north one is centred at 7.75
    // and covers 7.5 to 8. The overlaps at the corners do not show, since all four share one
    // height and colour.
    const Strip strips[] = {{"EdgeNorth", {0, 0.01f, hd - edge / 2}, {2 * hw, 0, edge}},
                            {"EdgeSouth", {0, 0.01f, -hd + edge / 2}, {2 * hw, 0, edge}},
                            {"EdgeEast", {hw - edge / 2, 0.01f, 0}, {edge, 0, 2 * hd}},
                            {"EdgeWest", {-hw + edge / 2, 0.01f, 0}, {edge, 0, 2 * hd}}};
    for (const Strip& s : strips) {
        Object& o = child(world, ground, s.name, s.at);
        swipe_models::draw(o, swipe_models::slab(s.size.x, s.size.z), Color::hex(0xEB5757));
    }
}

} // namespace

// Stops at the first number without a regular file: with files 0, 1 and 3 the answer is 2.
int countTapLevelFiles(const std::filesystem::path& dir) {
    int n = 0;
    // With an error code the check returns false instead of throwing, so a missing directory gives
    // 0.
    std::error_code ec;
    while (n < tap_limits::kTemplateCount && std::filesystem::is_regular_file(dir / tapLevelFileName(n), ec)) ++n;
    return n;
}

TapLayers setUpTapLayers(engine::Engine& engine) {
    auto& physics = engine.system<engine::PhysicsSystem>();
    TapLayers l;
    l.plane = physics.layerIndex("Plane");
    l.marker = physics.layerIndex("RoadEndTrigger");
    l.border = physics.layerIndex("WorldBorder");
    l.pedestrian = physics.layerIndex("Pedestrian");
    l.probe = physics.layerIndex(tapmode::PlaneHintController::kLayer);
    engine::physics::LayerMatrix& m = physics.layerMatrix();
    // Closes these layers' pairs with all layers, so none left open earlier survives. Run after
    // the two lines below, it would wipe the pairs they open.
    for (int layer : {l.plane, l.marker, l.border, l.pedestrian, l.probe})
        for (int other = 0; other < engine::physics::kLayerCount; ++other) m.set(layer, other, false);
    for (int other : {l.plane, l.marker, l.border, l.pedestrian}) m.set(l.plane, other, true);
    // The pedestrian layer is left out, so a walker who happens to cross the route does not affect
    // the probe.
    for (int other : {l.plane, l.marker, l.border}) m.set(l.probe, other, true);
    return l;
}

Object& buildTapLevelTemplate(engine::World& world, const TapLevel& level, int index, const TapLayers& layers) {
    Object& root = world.createTemplate("Level" + std::to_string(index + 1));
    // The planes' parent is the level's first child.
    Object& planes = child(world, root, "Planes");
    auto& data = root.addComponent<tapmode::LevelsData>();
    data.noOfMoves = level.moves;
    for (size_t i = 0; i < level.planes.size(); ++i) addPlane(world, planes, level, level.planes[i], int(i), layers);
    Object& markers = child(world, root, "Markers");
    for (size_t i = 0; i < level.markers.size(); ++i) addMarker(world, markers, level, level.markers[i], int(i), layers);
    addBorder(world, child(world, root, "Border"), level, layers);
    Object& walkers = child(world, root, "Pedestrians");
    for (size_t i = 0; i < level.pedestrians.size(); ++i)
        addPedestrian(world, walkers, level, level.pedestrians[i], int(i), layers);
    dressField(world, root, level);
    return root;
}

// Ends at the walls' inner faces, like the apron. The wall thickness is not included, so
// buildTapScenery adds it itself.
Vec3 tapViewHalfSize(const TapLevel& level) {
    const float margin = rules::kBorderGap;
    return {rules::halfWidth(level) + margin, 0, rules::halfDepth(level) + margin};
}

// Everything is placed from this level's half sizes. A level with a larger field would reach into
// the lights and trees, so scenery shared by several levels needs the largest one.
Object& buildTapScenery(engine::World& world, const TapLevel& level) {
    engine::Engine& e = world.engine();
    Object& scenery = world.createObject("Scenery");
    const Vec3 half = tapViewHalfSize(level);
    Object& grass = child(world, scenery, "Grass", {0, -0.06f, 0});
    swipe_models::draw(grass, swipe_models::slab(2 * half.x + 200, 2 * half.z + 200), Color::hex(0x7FC98F));
    const float x = half.x + rules::kBorderThickness + 1.5f, z = half.z + rules::kBorderThickness + 1.5f;
    // Shared by lights and trees, so their names do not repeat a number. The 0.01 of slack in the
    // light loop keeps the last lamp when the added steps overshoot half.z by a rounding error.
    int n = 0;
    // Edge lights along the apron, trees beyond, and the tower and hangars behind the north side.
    for (float sz = -half.z; sz <= half.z + 0.01f; sz += rules::kCellSize)
        for (float side : {-1.0f, 1.0f})
            placeModel(e, scenery, "Light" + std::to_string(n++), "lamp", {side * (half.x + 0.6f), 0, sz}, side > 0 ? -90.0f : 90.0f,
                       Vec3::one() * 0.6f);
    uint32_t seed = 7u;
    const char* trees[] = {"tree_round", "tree_pine"};
    auto tree = [&](Vec3 p) {
        // Counted before the early return: otherwise a skipped spot would leave the seed
        // unchanged, and the spots after it would be skipped too.
        ++seed;
        if (fixedUnit(seed * 3) > 0.7f) return;
        // Each property uses its own factor on the seed, so that size, model, offset and turn do
        // not follow one another. A draw of 0.4 gives a size of 1.0.
        const float s = 0.8f + fixedUnit(seed * 5) * 0.5f;
        placeModel(e, scenery, "Tree" + std::to_string(n++), trees[fixedUnit(seed * 7) > 0.5f ? 1 : 0],
                   p + Vec3{fixedUnit(seed * 11) - 0.5f, 0, fixedUnit(seed * 13) - 0.5f}, fixedUnit(seed * 17) * 360, {s, s, s});
    };
    // Four belts, 0, 3.2, 6.4 and 9.6 out. The side belts run 12 past z at both ends and so fill
    // the southern corners; no belt runs along the north, where the tower and hangars stand.
    for (int row = 0; row < 4; ++row) {
        const float out = float(row) * 3.2f;
        for (float pz = -z - 12; pz <= z + 12; pz += 3.2f) {
            tree({-x - out, 0, pz});
            tree({x + out, 0, pz});
        }
        for (float px = -x + 1.6f; px < x; px += 3.2f) tree({px, 0, -z - out});
    }
    placeModel(e, scenery, "Tower", "building_tall", {-half.x * 0.4f, 0, z + 4}, 180);
    for (int h = 0; h < 3; ++h)
        placeModel(e, scenery, "Hangar" + std::to_string(h), "building_small", {half.x * 0.1f + float(h) * 6.0f, 0, z + 3}, 180);
    // Service vehicles parked on the apron in front of the hangars.
    placeServiceVehicle(e, scenery, "FuelTruck", ServiceVehicle::FuelTruck, {half.x * 0.1f + 3.0f, 0, z + 0.4f}, 90);
    // Truck and tug stand midway between neighbouring hangars: offsets 3 and 9 against 0, 6 and
    // 12. Both lie past z and so outside the border.
    placeServiceVehicle(e, scenery, "BaggageTug", ServiceVehicle::BaggageTug, {half.x * 0.1f + 9.0f, 0, z + 0.6f}, -100);
    return scenery;
}

} // namespace content
