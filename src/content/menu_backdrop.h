// The main menu's live backdrop: the airfield of the swipe scene (its scenery, a taxiway loop round a
// row of parked planes) with planes of the game's models taxiing round it, under a camera that keeps
// the field framed between the logo and the buttons on any screen shape.
#pragma once

#include "platform/core/component.h"

namespace engine {
class Engine;
}

namespace content {

// Drives its object round a rounded rectangle on the ground (half sizes along X and Z), nose first,
// at a steady speed in game time; `along` is where on the loop it is, in world units from its start.
class MenuTaxi : public engine::Component {
    HX_COMPONENT(MenuTaxi)
  public:
    float halfX = 8, halfZ = 5, cornerRadius = 2.5f;
    float speed = 3;
    float along = 0;

    void visit(engine::FieldVisitor& v) override;
    void start() override { place(); }
    void update() override;

  private:
    void place();
};

// The field is framed in the band between `bottomUnits` above the screen's bottom and `topUnits` below
// its top, in canvas units of the menu's 1080 by 1920 layout.
void buildMenuBackdrop(engine::Engine& engine, float bottomUnits, float topUnits);

} // namespace content
