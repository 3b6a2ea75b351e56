// Shows one text and one picture drawn from authored lists when its object first appears: the tips
// and pictures of a loading panel.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace Game {

class RandomText : public engine::Component {
    HX_COMPONENT(RandomText)
  public:
    engine::Ref<engine::ui::Text> text;
    std::vector<std::string> textOptions;
    engine::Ref<engine::ui::Image> image;
    std::vector<std::string> imageOptions; // sprite paths

    void visit(engine::FieldVisitor& v) override;
    // An empty list leaves its element as authored.
    void start() override;
};

} // namespace Game
