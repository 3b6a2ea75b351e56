// Pointer handling of the interface, run right after the frame's input is read: a press that lands on
// a raycast target is consumed (the scene behind never sees it); on a button it becomes a click when
// the same pointer comes up on the same button; on a slider it drags the value. Also answers the
// input's pointer-over-interface test.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/ref.h"

#include <vector>

namespace engine::ui {

class Selectable;

class UiSystem : public System {
  public:
    // The engine's interface system, hooked into its input.
    static UiSystem& ensure(Engine& engine);

    void afterInput(Engine& engine) override;
    void sceneChanged(Engine&) override { presses_.clear(); }

    // Font size of immediate-mode labels, which some components set for the renderer.
    int immediateLabelFontSize = 36;

  private:
    struct Press {
        bool mouse;
        int id; // finger id or mouse button
        Ref<Selectable> target;
        bool over = true;
    };
    void hook(Engine& engine);
    void pointerDown(Engine& engine, bool mouse, int id, Vec2 at);
    void pointerHeld(Engine& engine, bool mouse, int id, Vec2 at);
    void pointerUp(Engine& engine, bool mouse, int id, Vec2 at, bool released);
    Press* find(bool mouse, int id);

    std::vector<Press> presses_;
    bool hooked_ = false;
};

} // namespace engine::ui
