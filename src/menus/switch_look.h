// How an on/off switch shows its state: the track's colour, the knob's side, the word on the track and
// the row's picture all change, so on and off never look alike.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <functional>
#include <string>

namespace menus {

class SwitchLook : public engine::Component {
    HX_COMPONENT(SwitchLook)
  public:
    engine::Ref<engine::ui::Image> track;
    engine::Ref<engine::ui::RectTransform> knob;
    engine::Ref<engine::ui::Text> state;
    engine::Ref<engine::ui::Text> picture;
    std::string onGlyph, offGlyph;
    engine::Color onColor, offColor;
    float knobTravel = 0; // from the middle of the track to either side, canvas units

    // When set, asked every frame: the switch shows a setting that others may change too.
    std::function<bool()> source;

    void visit(engine::FieldVisitor& v) override;
    void update() override {
        if (source) show(source());
    }
    void show(bool on);
    bool shown() const { return on_; }

  private:
    bool on_ = false;
};

} // namespace menus
