// One use of the tap mode's hint: every parked plane sends out its probe, each plane whose probe gets
// out lights its glow as soon as that verdict is in, and every probe goes back under its plane. A plane
// that moves, is lifted or leaves before its verdict gets none.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

namespace tapmode {

class PlaneController;

class HintAnalysis {
public:
    // Hides the glows of an earlier hint and sends out the probe of every plane in the list that
    // stands parked.
    void begin(const std::vector<engine::ObjectRef>& planes);
    // Takes in the verdicts that have come since; true once none is awaited.
    bool poll();
    // Gives up on the verdicts still awaited and puts every probe out back.
    void end();

    int asked() const { return int(asked_.size()); }
    int lit() const { return lit_; }
    int awaited() const;

private:
    struct Asked {
        engine::Ref<PlaneController> plane;
        engine::Vec3 position;
        engine::Quat rotation;
        bool open = true;
    };
    bool stillParked(const Asked& a) const;
    void close(Asked& a);

    std::vector<Asked> asked_;
    int lit_ = 0;
};

} // namespace tapmode
