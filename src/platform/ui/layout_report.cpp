/*
 * Turns the draw list of one screen into a flat report and writes that report as JSON. layoutOf
 * makes one entry per drawn graphic, in drawing order, and decides which entry stands for a
 * button. layoutJson keeps that order and writes some keys only for the entries they apply to.
 */
#include "platform/ui/layout_report.h"

#include "platform/core/json_writer.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::ui {

namespace {

void writeRect(JsonWriter& w, const Rect& r) {
    w.beginArray();
    for (float v : {r.min.x, r.min.y, r.max.x, r.max.y}) w.value(double(v));
    w.endArray();
}

const char* kindName(LaidOut::Kind k) {
    return k == LaidOut::Kind::Button ? "button" : k == LaidOut::Kind::Text ? "text" : "image";
}

} // namespace

std::vector<LaidOut> layoutOf(const World& world, Vec2 screen, const InkMeasure& ink) {
    std::vector<LaidOut> out;
    for (const DrawItem& item : buildDrawList(world, screen)) {
        const Object& o = item.graphic->object();
        LaidOut l;
        l.path = o.path();
        l.rect = item.rect;
        const Selectable* owner = selectableFor(o);
        // Null also when the nearest enabled selectable is of another type, even if a button lies
        // further up.
        const auto* button = dynamic_cast<const Button*>(owner);
        // Only the button's own graphic stands for it; other graphics inside it stay text or image
        // entries that name the button. A text used as that graphic is reported as a button,
        // without its words.
        if (button && button->graphic() == item.graphic) {
            l.kind = LaidOut::Kind::Button;
            l.path = button->object().path();
            // The topmost hit may be a label drawn over the button: it counts as long as it leads
            // back to this button.
            const Graphic* hit = raycast(world, screen, item.rect.centre());
            l.reachable = hit && selectableFor(hit->object()) == button && button->isInteractable();
        } else if (item.text) {
            l.kind = LaidOut::Kind::Text;
            l.text = item.text->text;
            if (ink) l.ink = ink(item);
        }
        if (button && l.kind != LaidOut::Kind::Button) l.button = button->object().path();
        out.push_back(std::move(l));
    }
    return out;
}

std::string layoutJson(const std::vector<LaidOut>& items, Vec2 screen) {
    JsonWriter w;
    w.beginObject();
    w.key("screen");
    w.beginArray();
    w.value(double(screen.x));
    w.value(double(screen.y));
    w.endArray();
    w.key("items");
    w.beginArray();
    for (const LaidOut& l : items) {
        w.beginObject();
        w.key("kind");
        w.value(kindName(l.kind));
        w.key("path");
        w.value(l.path);
        w.key("rect");
        writeRect(w, l.rect);
        if (l.kind == LaidOut::Kind::Button) {
            w.key("reachable");
            w.value(l.reachable);
        }
        if (!l.button.empty()) {
            w.key("button");
            w.value(l.button);
        }
        if (l.kind == LaidOut::Kind::Text) {
            w.key("text");
            w.value(l.text);
            // Without a measurement the key is left out, not written as null.
            if (l.ink) {
                w.key("ink");
                writeRect(w, *l.ink);
            }
        }
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.str();
}

} // namespace engine::ui
