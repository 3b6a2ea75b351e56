// The player's vibration switch (kept in the store, on by default) and the short vibration that
// buttons ask for. One instance lives for the whole run; a copy in a later scene removes itself.
#pragma once

#include "platform/core/component.h"

namespace store {

class VibrateManager : public engine::Component {
    HX_COMPONENT(VibrateManager)
  public:
    static constexpr const char* VIBRATE_PREF_KEY = "VibratePreference";
    static constexpr int ENABLED = 1;
    static constexpr int DISABLED = 0;
    static engine::Ref<VibrateManager> Instance;

    void awake() override;

    // The switch lives in the store, so these need no instance. Only the value 1 counts as on: a
    // stored 2 reads as off.
    static bool IsVibrateEnabled();
    static void ToggleVibrate();
    void Vibrate();
};

} // namespace store
