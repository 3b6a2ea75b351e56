/*
 * Draws one entry from each list at start and writes it to the label or the image. The draws are
 * independent, so a text is not tied to the picture at the same index.
 */
#include "ambient/random_text.h"

#include "platform/core/engine.h"

namespace Game {

void RandomText::visit(engine::FieldVisitor& v) {
    v.field("text", text);
    v.field("textOptions", textOptions);
    v.field("image", image);
    v.field("imageOptions", imageOptions);
}

void RandomText::start() {
    engine::Random& random = engine().random();
    if (!textOptions.empty()) {
        // The upper bound is exclusive: four options give an index from 0 to 3.
        const std::string& chosen = textOptions[size_t(random.rangeInt(0, int(textOptions.size())))];
        if (engine::ui::Text* label = text.get()) label->text = chosen;
    }
    if (!imageOptions.empty()) {
        const std::string& chosen = imageOptions[size_t(random.rangeInt(0, int(imageOptions.size())))];
        if (engine::ui::Image* picture = image.get()) picture->sprite = chosen;
    }
}

} // namespace Game
