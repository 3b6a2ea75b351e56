// What an interface element draws (an image or a text): its colour and whether it catches pointers.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine::ui {

class Graphic : public Component {
  public:
    Color color = Color::white();
    // Caught pointers stop at the interface and never reach the scene behind it.
    bool raycastTarget = true;

    void visit(FieldVisitor& v) override;
};

} // namespace engine::ui
