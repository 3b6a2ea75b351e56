/*
 * Lets the first instance to wake outlive its scene, while the on/off state stays in the store.
 */
#include "store/vibrate_manager.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "store/stored.h"

namespace store {

static_assert(std::string_view(VibrateManager::VIBRATE_PREF_KEY) == keys::VibratePreference.name);

engine::Ref<VibrateManager> VibrateManager::Instance;

void VibrateManager::awake() {
    if (Instance && Instance.get() != this) {
        object().world().destroy(object());
        return;
    }
    Instance = this;
    object().dontDestroyOnLoad();
}

bool VibrateManager::IsVibrateEnabled() {
    // The default passed here makes an absent key read as on.
    return getInt(keys::VibratePreference, ENABLED) == ENABLED;
}

void VibrateManager::ToggleVibrate() {
    // Anything but 1 reads as off, so a stored 2 toggles to 1.
    setInt(keys::VibratePreference, IsVibrateEnabled() ? DISABLED : ENABLED);
}

void VibrateManager::Vibrate() {
    if (IsVibrateEnabled()) engine().device().vibrate();
}

} // namespace store
