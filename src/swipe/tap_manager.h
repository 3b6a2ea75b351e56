// The move budget of boss levels: set when the level starts, shown as "Moves Left : N", and the level
// failed once no move is left. Every swipe on a piece spends one (Movable), so no event is needed.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Game {

class TapManager : public engine::Component {
    HX_COMPONENT(TapManager)
public:
    int TotalMoves = 0; // kept for the authored scenes; the budget lives in the store

    void visit(engine::FieldVisitor& v) override { v.field("TotalMoves", TotalMoves); }
    void start() override;
    void update() override;

private:
    // The label as last written, made again only when the budget moves.
    int shownLeft_ = 0;
    std::string shownText_;
};

} // namespace Game
