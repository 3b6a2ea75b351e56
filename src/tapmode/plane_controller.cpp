/*
 * Drives one plane from tap to exit. Each frame `update` looks for a press on this plane, which
 * either starts a straight tween along its nose or, with the helicopter chosen, sends for the
 * lift. From then on trigger contacts steer it: a marker uses up one step of the turn code and
 * starts a timed turn, another plane ends the run, and the border leads to removal after a delay.
 * `triggerEnable` links the marker contacts: it is cleared as a marker is met and set again by a
 * timer, so one turn is under way before the next marker counts.
 */
#include "tapmode/plane_controller.h"

#include "levels/tap/rules.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_system.h"
#include "store/data.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_hint_controller.h"

#include <cmath>

namespace tapmode {

namespace rules = content::tap_rules;

engine::TimelineHandle PlaneController::globalRotationSequence;

// `initialValueOfTurn` is left out because `awake` takes it from `turn`. A plane copied after its
// first turn therefore wakes with the partly used code as its initial one, unless `turn` is set
// before that. A new authored field must be added to this list, or copies get its default.
PlaneController::PlaneController(const PlaneController& o)
    : engine::Component(o), speed(o.speed), distance(o.distance), distanceForTurn(o.distanceForTurn), turn(o.turn),
      turnSprites(o.turnSprites), materials(o.materials), emojiArray(o.emojiArray), planeExitSound(o.planeExitSound),
      skidSound(o.skidSound), crashSound(o.crashSound), clickSound(o.clickSound), hintGlow(o.hintGlow),
      hintTesting(o.hintTesting), isCloseUturn(o.isCloseUturn) {}

void PlaneController::visit(engine::FieldVisitor& v) {
    v.field("thisPlane", thisPlane);
    v.field("thisPlaneRb", thisPlaneRb);
    v.field("speed", speed);
    v.field("distance", distance);
    v.field("distanceForTurn", distanceForTurn);
    v.field("turn", turn);
    v.field("turnSprites", turnSprites);
    v.field("emojiArray", emojiArray);
    v.field("hintGlow", hintGlow);
    v.field("hintTesting", hintTesting);
    v.field("initialValueOfTurn", initialValueOfTurn);
    v.field("movementDirection", movementDirection);
    v.field("triggerEnable", triggerEnable);
    v.field("isMoving", isMoving);
    v.field("isCloseUturn", isCloseUturn);
    v.field("planePowerupActive", planePowerupActive);
    v.field("isCarried", isCarried);
    v.field("planePath", planePath);
    v.field("levelManager", levelManager);
}

void PlaneController::awake() {
    // Taken before a marker can use up the code, so that `ResetValues` can put it back.
    initialValueOfTurn = turn;
    thisPlane = &object();
    thisPlaneRb = object().getComponent<engine::Rigidbody>();
    planePath = object().getComponent<PathRecorder>();
    SetSprites();
    // A copy made while a hint ran (a crashed plane put back) has no verdict and no probe out.
    if (engine::Object* glow = hintGlow.get()) glow->setActive(false);
    if (engine::Object* probe = hintTesting.get()) probe->setActive(false);
}

// Without a level manager the plane keeps the material it has. The other methods test
// `levelManager` before each use, so the plane still moves and turns.
void PlaneController::start() {
    levelManager = LevelManager::instance;
    if (LevelManager* manager = levelManager.get()) SetMaterials(manager->levelNo);
}

void PlaneController::update() { tapTest(); }

// Moves, turns and kills all go through this one transform, so a kill on it reaches the tweens
// started here.
engine::Transform& PlaneController::body() {
    if (engine::Rigidbody* rb = thisPlaneRb.get()) return rb->transform();
    return transform();
}

// Each plane runs this for the same press and casts its own ray; the one that finds itself hit
// goes on.
void PlaneController::tapTest() {
    const engine::Input& input = engine().input();
    engine::Vec2 point;
    if (input.touchCount() > 0) {
        // Only the frame in which the first finger lands counts, so holding it down does not
        // launch the plane again. While a finger is down the mouse is not read.
        if (input.touch(0).phase != engine::TouchPhase::Began) return;
        point = input.touch(0).position;
    } else if (input.mouseButtonDown(0)) {
        point = input.mousePosition();
    } else {
        return;
    }
    // A press on a button or a panel is not a tap on the plane behind it.
    if (input.isScreenPointOverUI(point)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    auto& physics = engine().system<engine::PhysicsSystem>();
    // Starts with all layers and clears one bit for each name found. A name without a layer comes
    // back negative and leaves the mask as it is.
    engine::physics::LayerMask mask = engine::physics::kAllLayers;
    // Markers and hint probes are transparent to taps.
    for (const char* passed : {"RoadEndTrigger", PlaneHintController::kLayer})
        if (const int layer = physics.findLayer(passed); layer >= 0) mask &= ~engine::physics::layerBit(layer);
    const auto hit = physics.raycastFromCamera(*camera, point, std::numeric_limits<float>::infinity(), mask);
    // Only a collider on the plane's own object counts, not one on a child.
    if (!hit || !thisPlane || hit->object != thisPlane.get()) return;
    play(clickSound);
    LevelManager* manager = levelManager.get();
    // Tested before the hint mode, so the helicopter wins if both are chosen. This path returns
    // before the move count is touched: a lift costs no move.
    if (manager && manager->isHelicopterPowerup) {
        if (LevelsData* data = LevelsData::instance.get())
            if (engine::Object* fade = data->fadeImage.get()) {
                fade->setActive(false);
                store::Data::heliPowerupTutorial(1);
            }
        // The choice is spent on this plane, and `planePowerupActive` keeps later taps from
        // driving it off.
        manager->isHelicopterPowerup = false;
        planePowerupActive = true;
        HelicopterPowerup();
        return;
    }
    if (manager && manager->isHintPowerup) return;
    if (planePowerupActive) return;
    MovePlane();
    // Subtracted before the texts are refreshed, so that they can show the new count.
    if (LevelsData* data = LevelsData::instance.get()) data->noOfMoves -= 1;
    if (manager) manager->SetAllTextValue();
}

// Hides all the signs, then shows the one whose index is the turn code; a code beyond the list
// shows none. `CheckPlaneTurn` does not call this, so the sign does not change as markers use up
// the code.
void PlaneController::SetSprites() {
    for (engine::ObjectRef& sprite : turnSprites)
        if (engine::Object* o = sprite.get()) o->setActive(false);
    if (turn >= 0 && turn < int(turnSprites.size()))
        if (engine::Object* shown = turnSprites[size_t(turn)].get()) shown->setActive(true);
}

// `speed` is a duration, so a larger value is slower: a distance of 10 with a speed of 2 covers 5
// units a second. The target is fixed at the start from the present position and nose.
void PlaneController::MovePlane() {
    engine::Transform& t = body();
    const engine::Vec3 target = t.position() + t.forward() * distance;
    engine::TweenHandle move =
        engine().system<engine::TweenSystem>().moveBody(t, target, speed).setEase(engine::Ease::Linear);
    // Kept so that `StopPlane` can end the move at a marker, in a crash or at pick-up.
    activeAnimations.push_back(move);
    isMoving = true;
    // On its way, the plane is no longer a hint.
    if (engine::Object* glow = hintGlow.get()) glow->setActive(false);
}

// With code 0 the straight move simply runs on. Otherwise it is ended first, or it and the turn
// would both pull at the body. Code 3, for example, turns right and becomes 1, turns right again
// at the next armed marker and becomes 0, and the marker after that does nothing.
void PlaneController::CheckPlaneTurn() {
    if (turn == 0) return;
    StopPlane();
    int next = turn;
    const int side = turnSide(turn, next);
    if (side > 0) RightRotation();
    else if (side < 0) LeftRotation();
    turn = next;
}

int PlaneController::turnSide(int code, int& next) {
    switch (code) {
    case 1: next = 0; return 1;
    case 2: next = 0; return -1;
    case 3: next = 1; return 1;  // and right again at the next marker: a U-turn
    case 4: next = 2; return -1; // a U-turn to the left
    // `next` is not written here, so callers must fill it with the present code beforehand.
    default: return 0;
    }
}

// `fmod` keeps the sign of its input, so negative angles are lifted by a full circle: -90 becomes
// 270.
float PlaneController::headingOf(const engine::Transform& t) {
    const float y = std::fmod(t.eulerAngles().y, 360.0f);
    return y < 0 ? y + 360.0f : y;
}

void PlaneController::RightRotation() {
    const float h = headingOf(body());
    // The direction code must be set before `RotatePlane`, which hands it to the leg. From heading
    // 270 the sum is 360, which gives code 0, the +z axis.
    CheckMovementDirection(h + 90);
    RotatePlane(90);
}

void PlaneController::LeftRotation() {
    const float h = headingOf(body());
    // From heading 0 this passes -90, which wraps to 270 and gives code 3, the -x axis.
    CheckMovementDirection(h - 90);
    RotatePlane(-90);
}

// The codes match those of `directionCodeOf`: headings 0, 180, 90 and 270 are codes 0, 1, 2 and 3.
// For an unknown code `direction` is left untouched.
bool PlaneController::directionOf(int code, engine::Vec3& direction) {
    switch (code) {
    case 0: direction = {0, 0, 1}; return true;
    case 1: direction = {0, 0, -1}; return true;
    case 2: direction = {1, 0, 0}; return true;
    case 3: direction = {-1, 0, 0}; return true;
    default: return false;
    }
}

engine::TimelineHandle PlaneController::startTurn(engine::TweenSystem& tweens, engine::Transform& t, float angle,
                                                 float advance, int direction, float distance, float seconds) {
    // Read before the swing begins, so the leg's target does not include the advance. From the
    // origin, facing +z, with an advance of 2, code 2 and a distance of 10, the swing ends at (0,
    // 0, 2) and the leg at (10, 0, 0).
    const engine::Vec3 p = t.position(), f = t.forward();
    const float h = headingOf(t);
    const engine::TimelineHandle turning = tweens.timeline();
    // The advance and the rotation run side by side, then the pause follows. The leg is inserted
    // at a fixed time, the end of the swing, so it overlaps the pause instead of waiting for it.
    turning.append(tweens.moveBody(t, p + f * advance, rules::kTurnSeconds).setEase(engine::Ease::Linear));
    turning.join(tweens.rotateBody(t, engine::Vec3{0, h + angle, 0}, rules::kTurnSeconds).setEase(engine::Ease::Linear));
    turning.appendInterval(rules::kTurnPauseSeconds);
    // With an unknown code the body still swings and advances, but gets no leg.
    engine::Vec3 d;
    if (directionOf(direction, d))
        turning.insert(rules::kTurnSeconds, tweens.moveBody(t, p + d * distance, seconds).setEase(engine::Ease::Linear));
    else
        engine::log::warning("Invalid movement direction");
    turning.setUpdateInPhysics(true);
    return turning;
}

void PlaneController::RotatePlane(float angle) {
    globalRotationSequence =
        startTurn(engine().system<engine::TweenSystem>(), body(), angle, distanceForTurn, movementDirection, distance, speed);
    // The marker contact cleared `triggerEnable`; without this timer the plane would take no
    // further turn. A close U-turn uses its own delay so that its second marker can count.
    invoke("TurnOnTrigger", isCloseUturn ? rules::kCloseRearmSeconds : rules::kRearmSeconds, [this] { TurnOnTrigger(); });
}

// Snaps to the nearest quarter turn and wraps: 89.7 gives 90, -90 gives 270 and 360 gives 0. Exact
// halves go to the even quarter, so 45 gives 0 and 135 gives 180.
float PlaneController::GetAbsoluteAngle(float currentAngle) {
    // nearbyint rounds an exact half to the even neighbour.
    const float quarters = std::nearbyint(currentAngle / 90.0f);
    return std::fmod(360.0f + quarters * 90.0f, 360.0f);
}

// Exact comparison works because the angle has been snapped to a multiple of 90. The negative
// cases serve inputs more than a full circle below zero, such as -450, which stays at -90 after
// wrapping. NaN matches nothing and returns `unchanged`.
int PlaneController::directionCodeOf(float nextY_Rotation, int unchanged) {
    const float r = std::fmod(GetAbsoluteAngle(nextY_Rotation), 360.0f);
    if (r == 0) return 0;
    if (r == 180 || r == -180) return 1;
    if (r == 90 || r == -270) return 2;
    if (r == 270 || r == -90) return 3;
    return unchanged;
}

void PlaneController::CheckMovementDirection(float nextY_Rotation) {
    movementDirection = directionCodeOf(nextY_Rotation, movementDirection);
}

void PlaneController::TurnOnTrigger() { triggerEnable = true; }

// The code is back at once, but markers count again only after the delay.
void PlaneController::ResetValues() {
    turn = initialValueOfTurn;
    invoke("TurnOnTrigger", kResetRearmSeconds, [this] { TurnOnTrigger(); });
}

void PlaneController::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object) return;
    const engine::Object& other = *contact.object;
    // Carried over the field, it neither turns, crashes nor runs anyone over.
    if (isCarried) {
        if (other.compareTag("WorldBorder")) leave();
        return;
    }
    if (other.compareTag("NPC_Hit")) {
        if (LevelManager* manager = levelManager.get()) manager->LevelFailed();
    } else if (other.compareTag("RoadEndTrigger") && triggerEnable) {
        // Cleared before the turn so that a further marker contact cannot start a second one on
        // top of it; `RotatePlane` sets the timer that restores it. With code 0 no timer is set,
        // and later markers have no turn to make anyway.
        triggerEnable = false;
        CheckPlaneTurn();
    } else if (other.compareTag("Player") && isMoving) {
        // Only a moving plane crashes, so one that stands still when hit stays in place.
        crash();
    } else if (other.compareTag("WorldBorder")) {
        leave();
    }
}

void PlaneController::crash() {
    triggerEnable = false;
    // Cleared so that touching other planes on the way back is not a new crash.
    isMoving = false;
    play(skidSound);
    play(crashSound);
    StopPlane();
    // A turn's leg is not among the moves started by taps; it would fight the wind-back.
    engine().system<engine::TweenSystem>().kill(body());
    // The recorder does the winding back; this flag is the request for it, raised once no tween
    // holds the body.
    if (PathRecorder* path = planePath.get()) path->followThePath = true;
    showReaction(kCrashReactionFirst, kCrashReactionLast);
    invoke("TurnOFF", kReactionSeconds, [this] { TurnOFF(); });
}

// Removal waits for the reaction time, so the bubble and the sound have time to play. The level's
// win check therefore comes with the removal, not at the moment of crossing.
void PlaneController::leave() {
    showReaction(kExitReactionFirst, kExitReactionLast);
    play(planeExitSound);
    invoke("DestroyPlane", kReactionSeconds, [this] {
        TurnOFF();
        DestroyPlane();
    });
}

void PlaneController::showReaction(int first, int last) {
    // The upper bound is exclusive, hence the added one: crash reactions 0 to 2 are drawn from the
    // range 0 to 3. An index beyond the list shows no bubble.
    const int r = engine().random().rangeInt(first, last + 1);
    if (r < int(emojiArray.size()))
        if (engine::Object* o = emojiArray[size_t(r)].get()) o->setActive(true);
}

void PlaneController::play(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

// Ends the straight moves started by taps, of which several may be listed. Turn timelines are not
// in the list, which is why a crash and a pick-up also kill whatever runs on the body.
void PlaneController::StopPlane() {
    for (const engine::TweenHandle& move : activeAnimations) move.kill(false);
    activeAnimations.clear();
}

void PlaneController::TurnOFF() {
    for (engine::ObjectRef& emoji : emojiArray)
        if (engine::Object* o = emoji.get()) o->setActive(false);
}

void PlaneController::DestroyPlane() {
    // Called while this plane is still in the world; moving it after the destruction would change
    // what the check can see.
    if (LevelManager* manager = levelManager.get()) manager->LevelWinCheck();
    object().world().destroy(object());
}

const engine::Material* PlaneController::GetMaterial(int levelNo) {
    int index = 0;
    if (levelNo >= 0 && levelNo < kFixedMaterialLevels) {
        // The material changes every three levels and repeats after nine: levels 0 to 2 give 0, 3
        // to 5 give 1, 6 to 8 give 2, and 9 starts again at 0.
        index = (levelNo / 3) % 3;
    } else {
        engine::log::warning("This is not a valid level");
        // Draws from 0 to 3, so the fourth material appears only outside the fixed levels.
        index = engine().random().rangeInt(0, 4);
    }
    if (index >= int(materials.size())) return nullptr;
    return &materials[size_t(index)];
}

// A missing renderer is logged as an error, while a missing material quietly leaves the present
// one in place.
void PlaneController::SetMaterials(int levelNo) {
    const engine::Material* material = GetMaterial(levelNo);
    engine::Object* plane = thisPlane.get();
    engine::MeshRenderer* renderer = plane ? plane->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::log::error("plane " + object().name() + " has no renderer for its material");
        return;
    }
    if (material) renderer->material = *material;
}

// Goes on along the world axis of the last turn's code, not along the nose; before a first turn
// that code is 0, the +z axis. Markers are re-armed even if the code is unknown and no move
// starts.
void PlaneController::RestartPlaneMovement() {
    invoke("TurnOnTrigger", kResetRearmSeconds, [this] { TurnOnTrigger(); });
    engine::Vec3 d;
    if (!directionOf(movementDirection, d)) {
        engine::log::warning("Invalid movement direction");
        return;
    }
    engine::Transform& t = body();
    engine().system<engine::TweenSystem>().moveBody(t, t.position() + d * distance, speed).setEase(engine::Ease::Linear);
}

// Showing the probe clears its old verdict and it still has to drive the route, so a fresh probe
// answers false at first. False means "not yet" as well as "cannot leave"; the caller has to ask
// again in later frames.
bool PlaneController::CheckForHints() {
    engine::Object* probe = hintTesting.get();
    if (!probe) return false;
    probe->setActive(true);
    const PlaneHintController* hint = probe->getComponent<PlaneHintController>();
    return hint && hint->GetHintStatus();
}

void PlaneController::HintPowerup() {
    if (engine::Object* glow = hintGlow.get()) glow->setActive(true);
}

void PlaneController::HelicopterPowerup() {
    LevelManager* manager = levelManager.get();
    if (!manager) return;
    engine::Object* helicopter = manager->helicopterPrefab.get();
    if (!helicopter) {
        engine::log::error("no helicopter template: the plane cannot be lifted");
        return;
    }
    engine::Object* spawn = manager->helicopterSpawnpoint.get();
    if (!spawn) {
        engine::log::error("no helicopter spawn place: the plane cannot be lifted");
        return;
    }
    // Set after the checks, so a failed call leaves no target behind, and before the helicopter is
    // created, so that it can find its plane from the start.
    manager->HelicopterTarget = &object();
    object().world().instantiate(*helicopter, spawn->transform().position(), spawn->transform().rotation());
}

void PlaneController::liftedByHelicopter() {
    StopPlane();
    engine().system<engine::TweenSystem>().kill(body());
    isMoving = false;
    triggerEnable = false;
    // Tested first in `onTriggerEnter`, so a re-arm timer still running from an earlier turn
    // cannot make a carried plane turn.
    isCarried = true;
}

} // namespace tapmode
