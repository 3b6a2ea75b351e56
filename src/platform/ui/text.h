// A text label inside the element's rectangle. Labels are display only: they let pointers through
// unless told otherwise.
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace engine::ui {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Which of the front end's fonts draws the label: running text, titles and captions, or an icon font
// whose code points are pictures.
enum class FontFace { Body, Display, Icons };

class Text : public Graphic {
    HX_COMPONENT(Text)
  public:
    Text() {
        color = Color::black();
        raycastTarget = false;
    }
    std::string text;
    int fontSize = 36; // canvas units
    HorizontalAlign horizontalAlign = HorizontalAlign::Centre;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool bold = false;
    FontFace face = FontFace::Body;

    void visit(FieldVisitor& v) override;
};

} // namespace engine::ui
