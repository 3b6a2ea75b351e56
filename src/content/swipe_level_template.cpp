/*
 * Builds one level as a template object: a lot holding pieces, blocks, walkers and zones, and
 * beside it the exit road, barrier, finish volume and win bursts. buildSwipeLevelTemplate drives
 * the helpers in order, and they hang objects with child and give them volumes with box. The
 * Game::Level component on the root ties the parts together, as addPiece lists its car there and
 * addRoad its finish trigger. Pieces must come before zones, because a win zone looks its piece up
 * by name. Road, barrier and view bounds are all derived from LotFrame, so they follow the lot's
 * size.
 */
#include "content/swipe_level_template.h"

#include "content/swipe_dressing.h"

#include "ambient/car_emoji.h"
#include "ambient/detector.h"
#include "ambient/for_trigger.h"
#include "ambient/npc_hit.h"
#include "ambient/parking_gate_oc.h"
#include "ambient/winning_car.h"
#include "content/face_camera.h"
#include "content/swipe_models.h"
#include "ambient/randommove.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/path/path.h"
#include "platform/path/path_cart.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "swipe/car.h"
#include "swipe/car_collision_handler.h"
#include "swipe/car_effects.h"
#include "swipe/car_finish_trigger.h"
#include "swipe/collision_listener.h"
#include "swipe/finish_path_trigger.h"
#include "swipe/level.h"
#include "swipe/movable.h"
#include "swipe/obstacle.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kCell = swipe_limits::kCellSize;

// The reaction bubbles' pictures (assets/sprites/bubble_*.png, drawn by packart from the reaction models):
// 0 to 2 for a bump, 3 unused, 4 to 6 for the finish.
constexpr std::array<const char*, 7> kBubbles{"bubble_angry", "bubble_shocked", "bubble_dizzy", "bubble_neutral",
                                              "bubble_happy", "bubble_cool", "bubble_love"};

// Size and centre are in the object's own space. Where the object stands at ground level, a volume
// 1 high needs a centre of y = 0.5 to rest on the ground instead of being half sunk in it.
engine::BoxCollider& box(Object& o, Vec3 size, bool trigger, Vec3 centre = {}) {
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.centre = centre;
    c.isTrigger = trigger;
    return c;
}

// The position is set once the parent is known, so it is local and turns with the parent: an
// offset along -Z stays behind a piece whatever its heading.
Object& child(engine::World& world, Object& parent, std::string name, Vec3 localPosition = {}) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

// Loaded once for the level rather than once a piece.
struct PieceSounds {
    engine::AudioClipPtr engineLoop, crash, reaction, finish;
};

void addPiece(engine::World& world, Object& parent, const SwipeLevel& level, const SwipePiece& piece, int i,
              const GameplayLayers& layers, Game::Level& owner, const PieceSounds& sounds) {
    using namespace swipe_tuning;
    // The name is a key: addZone finds the piece again as "Car" plus its index in level.pieces, so
    // both places must build it the same way.
    Object& o = child(world, parent, "Car" + std::to_string(i), pieceCentre(level, piece));
    o.setTag("Player");
    o.setLayer(layers.piece);
    o.transform().setEulerAngles({0, headingYaw(piece.heading), 0});
    // The piece lies along its own Z axis, nose at +Z. A piece of 2 cells is two cell sizes less
    // 0.3 long, which leaves 0.15 free at each end.
    const float length = float(piece.length) * kCell - kPieceEndGap;
    o.addComponent<engine::Rigidbody>();
    box(o, {kPieceWidth, 1.0f, length}, true, {0, 0.5f, 0});

    auto& movable = o.addComponent<Game::Movable>();
    movable._maxSpeed = kPieceTopSpeed;
    movable._acceleration = kPieceAcceleration;
    auto& listener = o.addComponent<Game::CollisionListener>();
    // The field is a bit mask while layers.zone is a layer index, hence the shift. The exit
    // barrier shares that layer with the stop and fail zones, so the mask covers it too.
    listener._unsensedLayers = 1 << layers.zone;
    auto& handler = o.addComponent<Game::CarCollisionHandler>();
    auto& sfx = o.addComponent<Game::CarSFXController>();
    auto& vfx = o.addComponent<Game::CarVFXController>();
    auto& cart = o.addComponent<engine::PathCart>();
    // Distance units make the cart's speed count in world units a second. The cart gets no path
    // here; the road strips hold the pointer to it.
    cart.positionUnits = engine::PathUnit::Distance;
    cart.speed = kRideSpeed;
    auto& car = o.addComponent<Game::Car>();
    car._movable = &movable;
    car._collisionListener = &listener;
    car._carCollisionHandler = &handler;
    car._carSfxController = &sfx;
    car._carVFXController = &vfx;
    car._cart = &cart;
    // This takes the riding layer, not layers.road, which is the one the road strips are put on.
    car._roadLayer = layers.riding;

    // Its own body, so its contacts reach only itself and never the piece's sensor.
    Object& hit = child(world, o, "carHit");
    hit.setTag("carHit");
    hit.setLayer(layers.carHit);
    hit.addComponent<engine::Rigidbody>();
    box(hit, {kPieceWidth, 1.0f, length}, true, {0, 0.5f, 0});
    car._hitVolume = &hit;

    car.PlanesBodies.reserve(swipe_models::kPlaneBodies);
    vfx.moreMoveFX.reserve(5);
    vfx._emojiCar.reserve(6);
    for (int b = 0; b < swipe_models::kPlaneBodies; ++b) {
        Object& body = child(world, o, "Body" + std::to_string(b));
        // Body0 alone starts active, so the alternatives don't show on top of each other. The
        // bodies are bare objects at this point, without a mesh.
        body.setActive(b == 0);
        car.PlanesBodies.push_back(&body);
    }
    const Vec3 tail{0, 0.5f, -length * 0.5f};
    vfx._moveVFX = &swipe_models::trail(child(world, o, "Trail", tail), 0);
    // Trail 0 went to _moveVFX above, so the packs shift down by one in the list: moreMoveFX[0] is
    // trail 1 and moreMoveFX[4] is trail 5.
    for (int t = 1; t <= 5; ++t)
        vfx.moreMoveFX.push_back(&swipe_models::trail(child(world, o, "Trail" + std::to_string(t), tail), t));
    vfx._collisionVFX = &swipe_models::sparks(child(world, o, "HitBurst"));
    auto& reactions = o.addComponent<Game::carEmoji>();
    reactions.emojis.reserve(kBubbles.size());
    // The order of kBubbles fixes each bubble's index in both lists, so reordering the pictures
    // changes which reaction is shown.
    for (size_t e = 0; e < kBubbles.size(); ++e) {
        Object& bubble = child(world, o, "Emoji" + std::to_string(e), {0, 3.2f, 0});
        bubble.transform().setLocalScale({2.6f, 2.6f, 1});
        engine::Material picture;
        picture.texture = kBubbles[e];
        bubble.addComponent<engine::MeshRenderer>(engine::Mesh::primitive(engine::PrimitiveShape::Quad), picture);
        bubble.addComponent<FaceCamera>();
        bubble.setActive(false);
        reactions.emojis.push_back(&bubble);
        // The carEmoji list gets all seven bubbles, but this one stops at index 5, so bubble 6 can
        // be reached through the carEmoji list alone.
        if (e < 6) vfx._emojiCar.push_back(&bubble);
    }
    // The finish clip is handed over twice, as the source's current clip and as
    // FinishAudioWorking, so the component can still name it if the source is given another clip.
    engine::AudioSource& finishSound = swipe_models::sound(o, sounds.finish);
    reactions._audioSource = &finishSound;
    reactions.FinishAudioWorking = finishSound.clip;
    sfx._engineAudioSource = &swipe_models::sound(o, sounds.engineLoop, true, 0.6f);
    sfx._collisionSource = &swipe_models::sound(o, sounds.crash);
    sfx._collisionReactionSource = &swipe_models::sound(o, sounds.reaction);
    owner._cars.push_back(&car);
}

// Obstacles and hurdles have the same volume; a hurdle differs by its tag and its Obstacle
// component.
void addBlock(engine::World& world, Object& parent, const SwipeLevel& level, GridCell cell, const char* name, int i,
              const GameplayLayers& layers, bool hurdle) {
    Object& o = child(world, parent, name + std::to_string(i), cellCentre(level, cell));
    o.setLayer(layers.obstacle);
    // Solid, unlike the pieces' own trigger volumes. At 0.9 of a cell it leaves a twentieth of a
    // cell free on each side, so something in the next cell doesn't touch it.
    box(o, {kCell * 0.9f, 1.0f, kCell * 0.9f}, false, {0, 0.5f, 0});
    if (hurdle) {
        o.setTag("Hurdle");
        o.addComponent<Game::Obstacle>();
    }
}

void addPedestrian(engine::World& world, Object& parent, const SwipeLevel& level, const SwipePedestrian& p, int i,
                   const GameplayLayers& layers) {
    Object& walker = child(world, parent, "Pedestrian" + std::to_string(i), cellCentre(level, p.from));
    walker.setTag("NPC_Hit");
    walker.setLayer(layers.pedestrian);
    walker.addComponent<engine::Rigidbody>();
    auto& body = walker.addComponent<engine::SphereCollider>();
    body.radius = 0.45f;
    // With a radius of 0.45 the sphere spans heights 0.45 to 1.35, which overlaps a piece's
    // volume, 0 to 1 high.
    body.centre = {0, 0.9f, 0};
    body.isTrigger = true;
    walker.addComponent<Game::NPCHit>();
    auto& patrol = walker.addComponent<Game::randommove>();
    patrol.patrolWalkSpeed = p.speed;
    // The route's points stay behind when the walker moves, so they hang from the level, not from it.
    Object& from = child(world, parent, "Pedestrian" + std::to_string(i) + "From", cellCentre(level, p.from));
    Object& to = child(world, parent, "Pedestrian" + std::to_string(i) + "To", cellCentre(level, p.to));
    // The far point comes first because the walker already stands on the other one.
    patrol.patrolPoints = {&to, &from};
}

// The winning piece wears a crown; the stop and fail zones are volumes on their cells with their marks.
void addZone(engine::World& world, Object& lot, const SwipeLevel& level, const SwipeZone& zone, int i,
             const GameplayLayers& layers) {
    // A win zone makes no volume of its own: it marks the piece that covers its cell, whichever of
    // the piece's cells that is. When no piece covers it, nothing is added.
    if (zone.kind == ZoneKind::Win) {
        for (size_t p = 0; p < level.pieces.size(); ++p)
            for (int k = 0; k < level.pieces[p].length; ++k)
                if (pieceCell(level.pieces[p], k) == zone.cell)
                    if (Object* piece = lot.find("Car" + std::to_string(p))) {
                        piece->addComponent<Game::WinningCar>();
                        // The crown hangs from the piece, not from the cell, so it travels along
                        // when the piece drives off.
                        Object& crown = child(world, *piece, "WinMark", {0, 1.3f, 0});
                        crown.transform().setLocalScale(engine::Vec3::one() * 1.5f);
                        swipe_models::draw(crown, swipe_models::winMark());
                    }
        return;
    }
    const bool stop = zone.kind == ZoneKind::Stop;
    Object& o = child(world, lot, (stop ? "StopZone" : "FailZone") + std::to_string(i), cellCentre(level, zone.cell));
    o.setLayer(layers.zone);
    o.addComponent<engine::Rigidbody>();
    box(o, {kCell * 0.8f, 1.0f, kCell * 0.8f}, true, {0, 0.5f, 0});
    if (stop) o.addComponent<Game::Detector>();
    else o.addComponent<Game::ForTrigger>();
    swipe_models::draw(o, stop ? swipe_models::stopMark() : swipe_models::failMark());
}

// The barrier at the exit lane: its volume spans the lane from the junction to just short of the finish,
// so the arm is up before a piece gets to it and comes down once the last one has gone.
void addExitBarrier(engine::World& world, Object& parent, const LotFrame& f, const GameplayLayers& layers) {
    const float south = -(f.halfDepth + LotFrame::kRoadOffset);
    const float endZ = south - LotFrame::kFinishLane;
    // With the road's width of 3.9 this gives -(3.3 / 2) - 0.3 = -1.95, so the post stands to the
    // west of the lane, whose middle is at x = 0.
    const float postX = -(LotFrame::kRoadWidth - 0.6f) * 0.5f - 0.3f;
    const Vec3 at{postX, 0, endZ + 2.75f};
    Object& barrier = child(world, parent, "ExitBarrier", at);
    barrier.setLayer(layers.zone);
    // The length is always 7: for a lot with a half depth of 6, south is -8.6 and endZ -14.6, so
    // the volume runs from -14.1 to -7.1.
    const float from = endZ + 0.5f, to = south + 1.5f;
    // The barrier's origin is at the post, so the centre takes the post's offset back out: x
    // returns to the middle of the lane, and z becomes -10.6 + 11.85 = 1.25 in the same example.
    box(barrier, {3, 1, to - from}, true, {-postX, 0.5f, (from + to) * 0.5f - at.z});
    // The clips below address the arm by this name, so the two must match. Its origin is the
    // hinge, 1 above the foot of the post.
    child(world, barrier, "Arm", {0, 1.0f, 0});
    using swipe_tuning::kBarrierLowerSeconds, swipe_tuning::kBarrierRaiseSeconds;
    const engine::AnimationClipPtr raise =
        engine::AnimationClip("Raise", kBarrierRaiseSeconds).rotation("Arm", {{0, {0, 0, 0}}, {kBarrierRaiseSeconds, {0, 0, 80}}}).build();
    const engine::AnimationClipPtr lower =
        engine::AnimationClip("Lower", kBarrierLowerSeconds).rotation("Arm", {{0, {0, 0, 80}}, {kBarrierLowerSeconds, {0, 0, 0}}}).build();
    // A constant pose at the raised angle, so the Open state goes on holding the arm at 80 degrees
    // after the raising clip has ended.
    const engine::AnimationClipPtr held =
        engine::AnimationClip("Raised", 1).rotation("Arm", {{0, {0, 0, 80}}, {1, {0, 0, 80}}}).build();
    engine::AnimatorController c;
    c.boolParameter(Game::ParkingGateOC::kUp).boolParameter(Game::ParkingGateOC::kDown);
    c.state("Closed").state("Raising", raise).state("Open", held).state("Lowering", lower);
    c.transition("Closed", "Raising").whenTrue(Game::ParkingGateOC::kUp);
    c.transition("Raising", "Open").afterClip();
    // Up wins over down: with both flags set the arm stays open, and a piece that arrives during
    // lowering sends it back up through the next transition.
    c.transition("Open", "Lowering").whenTrue(Game::ParkingGateOC::kDown).whenFalse(Game::ParkingGateOC::kUp);
    c.transition("Lowering", "Raising").whenTrue(Game::ParkingGateOC::kUp);
    c.transition("Lowering", "Closed").afterClip();
    auto& animator = barrier.addComponent<engine::Animator>();
    animator.controller = c.build();
    barrier.addComponent<Game::ParkingGateOC>()._parkingAnim = &animator;
}

// The road's centre line: once round the lot clockwise from the middle of the south side, then out along
// the finish lane. Corners are cut so the smooth path turns in an arc.
std::vector<Vec3> roadPoints(const LotFrame& f) {
    // Half the lot plus 2.6 on each axis. For a half width of 6 the centre line runs at x = 8.6,
    // and the 1.5 cut ends the straight sides' run at 7.1.
    const float x = f.halfWidth + LotFrame::kRoadOffset;
    const float z = f.halfDepth + LotFrame::kRoadOffset;
    const float c = 1.5f;
    return {{0, 0, -z},     {-x + c, 0, -z}, {-x, 0, -z + c}, {-x, 0, z - c}, {-x + c, 0, z},
            {x - c, 0, z},  {x, 0, z - c},   {x, 0, -z + c},  {x - c, 0, -z}, {0, 0, -z},
            {0, 0, -z - LotFrame::kFinishLane * 0.5f},          {0, 0, -z - LotFrame::kFinishLane}};
}

void addRoad(engine::World& world, Object& parent, const LotFrame& f, const GameplayLayers& layers,
             Game::Level& owner) {
    Object& roadObject = child(world, parent, "ExitRoad");
    auto& path = roadObject.addComponent<engine::Path>();
    path.points = roadPoints(f);
    path.smooth = true;
    // Four strips just outside the lot's edges; the north and south ones also cover the corners.
    const float w = LotFrame::kRoadWidth;
    // A thin gap between the lot's edge and the road volumes, so a volume that ends exactly on the
    // edge is not yet on the road.
    const float inner = 0.05f;
    // The lot, both gaps and both side strips: a half width of 6 gives 2 * (6 + 0.05 + 3.9) =
    // 19.9. East and west stop where north and south begin, so the strips don't overlap at the
    // corners.
    const float spanX = 2 * (f.halfWidth + inner + w);
    struct Strip {
        const char* name;
        Vec3 centre, size;
    };
    const Strip strips[] = {
        {"North", {0, 0.5f, f.halfDepth + inner + w / 2}, {spanX, 1, w}},
        {"South", {0, 0.5f, -(f.halfDepth + inner + w / 2)}, {spanX, 1, w}},
        {"East", {f.halfWidth + inner + w / 2, 0.5f, 0}, {w, 1, 2 * (f.halfDepth + inner)}},
        {"West", {-(f.halfWidth + inner + w / 2), 0.5f, 0}, {w, 1, 2 * (f.halfDepth + inner)}},
    };
    for (const Strip& s : strips) {
        Object& o = child(world, roadObject, std::string("Road") + s.name, s.centre);
        o.setLayer(layers.road);
        // No centre offset here, as the strip object itself already sits at y = 0.5.
        box(o, s.size, true);
        o.addComponent<Game::FinishPathTrigger>()._path = &path;
    }
    // Taken from the path rather than worked out again, so the finish volume stays at the spot
    // where the ride ends.
    const Vec3 end = path.points.back();
    Object& finish = child(world, parent, "Finish", end);
    finish.setTag("Finish");
    finish.setLayer(layers.finish);
    box(finish, {3, 1, 3}, true, {0, 0.5f, 0});
    auto& trigger = finish.addComponent<Game::CarFinishTrigger>();
    trigger._vfx = &swipe_models::confetti(child(world, finish, "FinishBurst", {0, 0.5f, 0}), 24);
    owner._carFinishTrigger = &trigger;
}

} // namespace

// The sides and the north take 2.6 + 1.95 + 1 = 5.55 beyond the lot, while the south takes 2.6 + 6
// + 2 = 10.6 because the finish lane leaves there.
Vec3 LotFrame::viewMin() const {
    const float out = kRoadOffset + kRoadWidth * 0.5f + 1.0f;
    return {-halfWidth - out, 0, -halfDepth - kRoadOffset - kFinishLane - 2.0f};
}

Vec3 LotFrame::viewMax() const {
    const float out = kRoadOffset + kRoadWidth * 0.5f + 1.0f;
    return {halfWidth + out, 0, halfDepth + out};
}

// The lot is centred on the origin, so half its size is enough to place everything around it: 6
// columns give a half width of 3 cells.
LotFrame lotFrame(const SwipeLevel& level) {
    return {float(level.columns) * kCell * 0.5f, float(level.rows) * kCell * 0.5f};
}

Object& buildSwipeLevelTemplate(engine::World& world, const SwipeLevel& level, int index,
                                const GameplayLayers& layers) {
    // The index counts from 0 and the name from 1, so index 0 becomes "Level1".
    Object& root = world.createTemplate("Level" + std::to_string(index + 1));
    auto& owner = root.addComponent<Game::Level>();
    Object& lot = child(world, root, "Lot");
    engine::Engine& engine = world.engine();
    // The clips fill PieceSounds by position and share one type, so a swapped pair would still
    // compile and play the wrong sound.
    const PieceSounds sounds{swipe_models::soundClip(engine, "engine_loop"), swipe_models::soundClip(engine, "crash"),
                             swipe_models::soundClip(engine, "reaction"), swipe_models::soundClip(engine, "finish")};
    owner._cars.reserve(level.pieces.size());
    for (size_t i = 0; i < level.pieces.size(); ++i)
        addPiece(world, lot, level, level.pieces[i], int(i), layers, owner, sounds);
    for (size_t i = 0; i < level.obstacles.size(); ++i)
        addBlock(world, lot, level, level.obstacles[i], "Obstacle", int(i), layers, false);
    for (size_t i = 0; i < level.hurdles.size(); ++i)
        addBlock(world, lot, level, level.hurdles[i], "Hurdle", int(i), layers, true);
    for (size_t i = 0; i < level.pedestrians.size(); ++i)
        addPedestrian(world, lot, level, level.pedestrians[i], int(i), layers);
    // Zones come after the pieces since a win zone searches the lot for a piece that must already
    // exist.
    for (size_t i = 0; i < level.zones.size(); ++i) addZone(world, lot, level, level.zones[i], int(i), layers);
    const LotFrame frame = lotFrame(level);
    addRoad(world, root, frame, layers, owner);
    addExitBarrier(world, root, frame, layers);
    owner._levelWinvfx = &swipe_models::confetti(child(world, root, "WinBurst", {-frame.halfWidth * 0.5f, 1, 0}), 80);
    owner._levelWinvfxtwo = &swipe_models::confetti(child(world, root, "WinBurstTwo", {frame.halfWidth * 0.5f, 1, 0}), 80);
    // Dressing comes last, when the pieces, blocks, walkers and road it is given through root have
    // all been made.
    dressSwipeLevel(world.engine(), root, level);
    return root;
}

} // namespace content
