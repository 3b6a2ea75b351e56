// Tells the player, once, that their progress could not be saved: the first time a flush of the stored
// settings fails while the game runs, a dark strip at the top of the screen says so for a few seconds,
// above every other interface and through scene changes. It takes no touches.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace engine::ui {

class SaveFailureNotice : public System {
public:
    static constexpr std::string_view objectName = "SaveFailureNotice";
    static constexpr std::string_view message = "Progress could not be saved (disk full?)";
    static constexpr double shownSeconds = 6.0;

    void frameUpdate(Engine& engine) override;

private:
    void show(Engine& engine);

    bool shown_ = false;
    double hideAt_ = 0;
    ObjectRef notice_;
};

} // namespace engine::ui
