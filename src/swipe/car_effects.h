// A piece's sound and particle controllers: the engine's pitch ramp, the crash and the side-brush
// reaction sounds; the driving trail of the best unlocked trail pack, the contact burst and emoji.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "swipe/collision_event.h"

#include <functional>
#include <vector>

namespace Game {

class CarSFXController : public engine::Component {
    HX_COMPONENT(CarSFXController)
public:
    static constexpr float kEnginePitchTop = 2.0f;
    static constexpr float kEngineRampSeconds = 2.0f;
    static constexpr float kReactionDelayMin = 0.1f;
    static constexpr float kReactionDelayMax = 0.3f;

    engine::Ref<engine::AudioSource> _collisionSource;
    engine::Ref<engine::AudioSource> _collisionReactionSource;
    engine::Ref<engine::AudioSource> _engineAudioSource;
    engine::Vec2 _reactionPitchRange{0.9f, 1.2f};
    engine::RoutineHandle _waitRoutine;

    void visit(engine::FieldVisitor& v) override;

    void StartEngineSFX();
    void StopEngineSFX();
    void PlayCollisionSFX();
    // Several side hits within the delay play the reaction once, after the last one.
    void PlayOtherCarCollisionReaction();

private:
    engine::Routine Wait(float time, std::function<void()> onComplete);
};

class CarVFXController : public engine::Component {
    HX_COMPONENT(CarVFXController)
public:
    static engine::Ref<CarVFXController> Instance;

    engine::Ref<engine::ParticleSystem> _collisionVFX;
    engine::Ref<engine::ParticleSystem> _moveVFX;
    std::vector<engine::ObjectRef> _emojiCar; // 0 to 2 happy, 4 and 5 cool
    std::vector<engine::Ref<engine::ParticleSystem>> moreMoveFX; // the trails of particle packs 1 to 5

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override { purchasedMoveVFX(); }

    void PlayMoveVfx();
    // The trail stops emitting when the drive ends; what it left fades out by itself.
    void StopMoveVfx();
    void PlayCollisionVFX(const CollisionEvent& e);
    // The highest-numbered unlocked trail pack replaces the template's own trail.
    void purchasedMoveVFX();
    void happyEmoji();
    void CoolEmoji();
    void turnOffEmoji() {}

private:
    void showEmoji(int index);
};

} // namespace Game
