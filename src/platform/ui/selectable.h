// Base of the elements a pointer operates (buttons, sliders): the interactable flag, the pressed state
// and the tint they give their target graphic for feedback. The interface system calls the pointer
// hooks; game code never needs to.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class UiSystem;

class Selectable : public Component {
  public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the state; when unset, the Image on the same object.
    Ref<Graphic> targetGraphic;

    void visit(FieldVisitor& v) override;

    // Interactable, enabled and shown: only then does a pointer operate it.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer that went down on it is held and still over it.
    bool pressed() const { return pressed_; }
    Graphic* graphic() const;
    Color tint() const;

  protected:
    friend class UiSystem;
    virtual void pointerDown(Vec2) {}
    virtual void pointerDrag(Vec2) {}
    virtual void pointerClick() {}

  private:
    bool pressed_ = false;
};

} // namespace engine::ui
