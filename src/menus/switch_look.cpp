/*
 * Paints one on/off state onto the parts of a switch and remembers it for shown(). Each part is
 * optional, so a row may leave some out.
 */
#include "menus/switch_look.h"

#include "platform/core/object.h"

namespace menus {

void SwitchLook::visit(engine::FieldVisitor& v) {
    v.field("track", track);
    v.field("knob", knob);
    v.field("state", state);
    v.field("picture", picture);
    v.field("onGlyph", onGlyph);
    v.field("offGlyph", offGlyph);
    v.field("onColor", onColor);
    v.field("offColor", offColor);
    v.field("knobTravel", knobTravel);
}

// With a knobTravel of 30, on puts the knob at x = 30 and the word at -24; off mirrors both.
void SwitchLook::show(bool on) {
    on_ = on;
    if (auto* t = track.get()) t->color = on ? onColor : offColor;
    if (auto* k = knob.get()) k->anchoredPosition.x = on ? knobTravel : -knobTravel;
    if (auto* s = state.get()) {
        s->text = on ? "ON" : "OFF";
        // The word sits on the side the knob left free.
        s->object().getComponent<engine::ui::RectTransform>()->anchoredPosition.x = on ? -knobTravel * 0.8f : knobTravel * 0.8f;
    }
    if (auto* p = picture.get()) p->text = on ? onGlyph : offGlyph;
}

} // namespace menus
