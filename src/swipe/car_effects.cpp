/*
 * Plays a piece's audio sources and particle systems through references that may be empty, in
 * which case the call leaves that part out. The engine ramp and its stop meet through one key, the
 * object's name, and the side-hit reaction keeps one routine handle between calls. The trail that
 * the play and stop calls use is picked from stored unlock flags at start.
 */
#include "swipe/car_effects.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/tween/tween_system.h"
#include "store/stored.h"
#include "swipe/bump_shake.h"

#include <array>

namespace Game {

engine::Ref<CarVFXController> CarVFXController::Instance;

void CarSFXController::visit(engine::FieldVisitor& v) {
    v.field("_collisionSource", _collisionSource);
    v.field("_collisionReactionSource", _collisionReactionSource);
    v.field("_engineAudioSource", _engineAudioSource);
    v.field("_reactionPitchRange", _reactionPitchRange);
}

void CarSFXController::StartEngineSFX() {
    engine::AudioSource* source = _engineAudioSource.get();
    if (!source) return;
    source->play();
    // Identified by the piece's name: pieces that share a name share the ramp's identity.
    engine::Ref<engine::AudioSource> ref(source);
    // The callback holds a Ref, not the raw pointer, so a step that runs once the source is gone
    // finds null and writes nothing.
    engine()
        .system<engine::TweenSystem>()
        .value(0, kEnginePitchTop, kEngineRampSeconds,
               [ref](float pitch) {
                   if (engine::AudioSource* s = ref.get()) s->pitch = pitch;
               })
        .setId(object().name())
        .setTarget(object().ref());
}

// Being keyed by name, this also ends the ramp of another piece with the same name, though only
// this piece's source is stopped.
void CarSFXController::StopEngineSFX() {
    // The pitch stays where the ramp left it.
    engine().system<engine::TweenSystem>().kill(object().name(), false);
    if (engine::AudioSource* source = _engineAudioSource.get()) source->stop();
}

void CarSFXController::PlayCollisionSFX() {
    if (engine::AudioSource* source = _collisionSource.get()) source->play();
}

void CarSFXController::PlayOtherCarCollisionReaction() {
    // Cancelling the earlier wait is what merges hits: a hit at 0 s with a 0.2 s delay is dropped
    // by one at 0.1 s, whose own delay of 0.3 s puts the sound at 0.4 s.
    if (_waitRoutine) stopRoutine(_waitRoutine);
    const float delay = engine().random().range(kReactionDelayMin, kReactionDelayMax);
    _waitRoutine = startRoutine(Wait(delay, [this] {
        engine::AudioSource* source = _collisionReactionSource.get();
        if (!source) return;
        source->pitch = engine().random().range(_reactionPitchRange.x, _reactionPitchRange.y);
        source->play();
    }));
}

// Both arguments are taken by value so that the suspended routine owns them; references could
// dangle once the caller has returned.
engine::Routine CarSFXController::Wait(float time, std::function<void()> onComplete) {
    co_await engine::wait(time);
    if (onComplete) onComplete();
}

void CarVFXController::visit(engine::FieldVisitor& v) {
    v.field("_collisionVFX", _collisionVFX);
    v.field("_moveVFX", _moveVFX);
    v.field("_emojiCar", _emojiCar);
    v.field("moreMoveFX", moreMoveFX);
}

void CarVFXController::awake() {
    if (!Instance) Instance = this;
}

void CarVFXController::purchasedMoveVFX() {
    static constexpr std::array<store::IntKey, 5> packs{store::keys::FirstParticleUnlock, store::keys::SecondParticleUnlock,
                                                        store::keys::ThirdParticleUnlock, store::keys::FourthParticleUnlock,
                                                        store::keys::FifthParticleUnlock};
    // Runs on past a match so that a later pack overwrites an earlier one: with packs 1 and 3
    // unlocked, _moveVFX becomes moreMoveFX[0], then moreMoveFX[2]. With none unlocked it stays as
    // it was.
    for (size_t i = 0; i < packs.size(); ++i)
        if (store::getInt(packs[i]) == 1 && i < moreMoveFX.size()) _moveVFX = moreMoveFX[i];
}

void CarVFXController::PlayMoveVfx() {
    if (engine::ParticleSystem* trail = _moveVFX.get()) trail->play(true);
}

void CarVFXController::StopMoveVfx() {
    if (engine::ParticleSystem* trail = _moveVFX.get()) trail->stop(true);
}

void CarVFXController::PlayCollisionVFX(const CollisionEvent& e) {
    if (engine::ParticleSystem* burst = _collisionVFX.get()) {
        burst->transform().setPosition(e.Point);
        burst->play(true);
    }
    if (BumpShake* shake = BumpShake::instance.get()) shake->shake();
    invoke("turnOffEmoji", 1.0f, [this] { turnOffEmoji(); });
}

void CarVFXController::showEmoji(int index) {
    if (index < 0 || index >= int(_emojiCar.size())) return;
    engine::Object* emoji = _emojiCar[size_t(index)].get();
    if (!emoji) return;
    emoji->setActive(true);
    // The direction runs from the emoji to the camera, so the emoji faces the viewer; without a
    // camera it keeps its rotation.
    if (engine::Camera* camera = engine().world().findObjectOfType<engine::Camera>())
        emoji->transform().setRotation(
            engine::Quat::lookRotation(camera->transform().position() - emoji->transform().position()));
}

void CarVFXController::happyEmoji() { showEmoji(engine().random().rangeInt(0, 3)); }

void CarVFXController::CoolEmoji() { showEmoji(engine().random().rangeInt(4, 6)); }

} // namespace Game
