/*
 * Keeps one entry for each parked plane that has a probe and settles it with or without a glow.
 * begin() opens the entries and settles those that can leave at once, repeated calls of poll()
 * settle others as verdicts arrive or planes move, and end() settles the rest. Settling goes
 * through close(), which also puts the probe back, so awaited() only counts open entries.
 */
#include "tapmode/hint_analysis.h"

#include "platform/core/object.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"
#include "tapmode/plane_hint_controller.h"

#include <algorithm>
#include <cmath>

namespace tapmode {

namespace {

PlaneHintController* probeOf(const PlaneController& plane) {
    engine::Object* probe = plane.hintTesting.get();
    return probe ? probe->getComponent<PlaneHintController>() : nullptr;
}

// Standing on its stand: not on its way, not being wound back after a crash, not chosen for a lift.
bool parked(const PlaneController& plane) {
    const PathRecorder* path = plane.planePath.get();
    const bool windingBack = path && (path->followThePath || path->isFollowing);
    return !plane.isMoving && !windingBack && !plane.planePowerupActive && !plane.isCarried;
}

} // namespace

void HintAnalysis::begin(const std::vector<engine::ObjectRef>& planes) {
    for (const engine::ObjectRef& ref : planes) {
        engine::Object* o = ref.get();
        PlaneController* plane = o ? o->getComponent<PlaneController>() : nullptr;
        if (!plane) continue;
        if (engine::Object* glow = plane->hintGlow.get()) glow->setActive(false);
        if (!parked(*plane) || !probeOf(*plane)) continue;
        const engine::Transform& t = plane->transform();
        // The pose is kept so that poll() notices a plane that has moved since, even if it stands
        // parked again.
        asked_.push_back({plane, t.position(), t.rotation(), true});
        if (plane->CheckForHints()) {
            plane->HintPowerup();
            ++lit_;
            close(asked_.back());
        }
    }
}

bool HintAnalysis::stillParked(const Asked& a) const {
    const PlaneController* plane = a.plane.get();
    if (!plane || !parked(*plane)) return false;
    const engine::Transform& t = plane->transform();
    // The absolute value is needed because q and -q are the same rotation. A dot of 0.99999 allows
    // about half a degree of turn, and the squared 1e-8 allows 0.0001 units of drift.
    return (t.position() - a.position).lengthSquared() < 1e-8f && std::abs(dot(t.rotation(), a.rotation)) > 0.99999f;
}

bool HintAnalysis::poll() {
    for (Asked& a : asked_) {
        if (!a.open) continue;
        // Tested before the verdict is read, so a plane that left its stand gets no glow even if
        // its probe got out.
        if (!stillParked(a)) {
            close(a);
            continue;
        }
        PlaneController& plane = *a.plane.get();
        const PlaneHintController* probe = probeOf(plane);
        if (!probe) {
            close(a);
        } else if (probe->hintStatusReady) {
            if (probe->GetHintStatus()) {
                plane.HintPowerup();
                ++lit_;
            }
            close(a);
        }
    }
    return awaited() == 0;
}

void HintAnalysis::end() {
    for (Asked& a : asked_)
        if (a.open) close(a);
}

int HintAnalysis::awaited() const {
    return int(std::count_if(asked_.begin(), asked_.end(), [](const Asked& a) { return a.open; }));
}

// The entry closes even when the plane is gone, or poll() would go on awaiting it.
void HintAnalysis::close(Asked& a) {
    a.open = false;
    if (PlaneController* plane = a.plane.get())
        if (PlaneHintController* probe = probeOf(*plane)) probe->PutBack();
}

} // namespace tapmode
