// The tween system: owns every tween and advances them in the frame (default) or in the physics
// step. Made with `engine.system<TweenSystem>()`; tweens are reached through TweenHandle.
//     TweenHandle h = tweens.move(transform, to, 0.2f).setEase(Ease::Linear).setId("x").onComplete([] {});
// Rules every tween follows:
// - The default ease is Ease::OutQuad. Timelines run on a linear clock.
// - A tween's clock starts at the first update after it was made: that update begins it (start values
//   are read then, or when its delay is over) and writes its start value; later updates advance it.
// - End values are written exactly, then the completion callback runs.
// - A tween whose target object is destroyed ends quietly: no value is written, no callback runs. A
//   timeline ends quietly as soon as the target of any tween in it is destroyed.
// - Kill and isTweening by object match a tween's target or its object identity, by name its string
//   identity; they look into timelines and then act on the whole timeline.
// - Physics bodies are not bound yet, so the body tweens are transform tweens advanced in the physics
//   step; they run before the other systems' steps so contacts see the new placement.
#pragma once

#include "platform/core/engine.h"
#include "platform/tween/tween_handle.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TimelineNode;

class TweenSystem : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween system of the running engine, or null when it has none.
    static TweenSystem* current();

    int order() const override { return -100; }
    void fixedStep(Engine& engine) override;
    void frameUpdate(Engine& engine) override;

    // World and local position.
    TweenHandle move(Transform& transform, const Vec3& to, float duration);
    TweenHandle moveLocal(Transform& transform, const Vec3& to, float duration);
    // World and local rotation, the shorter way round; Euler angles in degrees.
    TweenHandle rotate(Transform& transform, const Vec3& eulerTo, float duration);
    TweenHandle rotate(Transform& transform, const Quat& to, float duration);
    TweenHandle rotateLocal(Transform& transform, const Vec3& eulerTo, float duration);
    TweenHandle rotateLocal(Transform& transform, const Quat& to, float duration);
    // Swings the local rotation by up to `strength` (Euler degrees about its own axes) and back:
    // `vibrato` swings per second, each smaller than the last, the swings to the other side scaled by
    // `elasticity` (0..1); back at the start rotation exactly at the end.
    TweenHandle punchRotation(Transform& transform, const Vec3& strength, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    // Kinematic moves of a body: world position and rotation advanced in the physics step.
    TweenHandle moveBody(Transform& transform, const Vec3& to, float duration);
    TweenHandle rotateBody(Transform& transform, const Vec3& eulerTo, float duration);
    TweenHandle rotateBody(Transform& transform, const Quat& to, float duration);
    // From `from` to `to`, each value handed to `onValue`; give it a target with setTarget so it ends
    // with the object it writes to.
    TweenHandle value(float from, float to, float duration, std::function<void(float)> onValue);
    TimelineHandle timeline();

    bool kill(TweenHandle tween, bool complete = false);
    // The number of tweens (timelines counted once) killed.
    int kill(const ObjectRef& targetOrId, bool complete = false);
    int kill(const Transform& target, bool complete = false);
    int kill(std::string_view id, bool complete = false);
    int killAll(bool complete = false);

    bool isTweening(const ObjectRef& targetOrId) const;
    bool isTweening(const Transform& target) const;
    bool isTweening(std::string_view id) const;
    bool isActive(TweenHandle tween) const;
    // Active top-level tweens (a timeline counts once).
    size_t activeCount() const;

private:
    friend class TweenHandle;
    friend class TimelineHandle;
    struct Slot {
        std::unique_ptr<TweenNode> node;
        uint32_t serial = 0;
        // The node's target and object identity, kept beside it so a kill by object passes over the
        // tweens of other objects without visiting them; a timeline is always visited (its items may match).
        SlotId target, idObject;
        bool timeline = false;
    };
    enum class Placement { Append, Join, Insert };

    TweenNode* resolve(TweenHandle h) const;
    TweenHandle adopt(std::unique_ptr<TweenNode> node, Transform* target, float duration);
    bool place(TimelineHandle timeline, TweenHandle item, Placement how, float at);
    bool startedOrNested(const TweenNode& node) const;
    TimelineNode* buildableTimeline(TimelineHandle timeline, const char* what) const;
    bool killNode(TweenNode& node, bool complete);
    // Kills the top-level tweens that match, of those whose slot index passes `candidate`.
    template <class Match, class Candidate = bool (*)(uint32_t)>
    int killMatching(Match&& match, bool complete, Candidate&& candidate = [](uint32_t) { return true; });
    // Whether the tween in that slot may have the object as its target or identity (a timeline may).
    bool mayName(uint32_t index, SlotId object) const;
    template <class Match>
    size_t countActive(Match&& match) const;
    void runPass(bool physics, double dt);
    void step(TweenNode& node, double dt);
    void sweep();
    void release(TweenNode& node);
    // Adds `delta` to the counts of the node's target, object identity and name; on adding, its slot
    // also notes the target and object identity.
    void countIdentities(const TweenNode& node, int delta);
    static size_t bucketOf(const ObjectRef& object);
    static size_t bucketOf(std::string_view name);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_; // top-level tweens in the order they were made
    std::vector<TweenHandle> chosen_; // the kill list's memory, kept for the next kill
    int running_ = 0;             // passes in progress: nothing is freed meanwhile
    // How many tweens (nested ones too, until freed) name an object or a name of each bucket as their
    // target or identity: pieces ask to kill their tweens on every bump, mostly when they have none,
    // and a bucket at 0 answers that without visiting every tween.
    static constexpr size_t kIdentityBuckets = 256;
    std::array<uint32_t, kIdentityBuckets> objectsNamed_{};
    std::array<uint32_t, kIdentityBuckets> namesNamed_{};
};

} // namespace engine
