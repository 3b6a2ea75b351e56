/*
 * Hands the 60 frames per second target to the device on awake.
 */
#include "app/application_controller.h"

#include "platform/core/engine.h"
#include "platform/services/device.h"

namespace app {

void ApplicationController::awake() {
    engine().device().setTargetFrameRate(kFrameRate);
}

} // namespace app
