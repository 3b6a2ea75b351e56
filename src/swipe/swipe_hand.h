// The first swipe taught: on level 1 of a first play a hand slides over a plane that can leave, the
// way it leaves, again and again until a swipe moves any plane; then it goes and stays gone (the
// stored "SwipeHandSeen", a key of its own).
#pragma once

#include "platform/core/component.h"

namespace Game {

class SwipeHand : public engine::Component {
    HX_COMPONENT(SwipeHand)
public:
    static constexpr float kStrokeSeconds = 1.2f;
    static constexpr float kStrokePixels = 150; // canvas units of one stroke

    // The plane to show, by its name under the level's "Lot", and whether it leaves nose first.
    std::string pieceName;
    bool forward = true;
    engine::ObjectRef hand; // an element of the in-game screen, anchored at the canvas's bottom left

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static bool wanted();

private:
    void finish();
    bool watch();

    engine::ObjectRef target_;
    float phase_ = 0;
    bool watching_ = false;
};

} // namespace Game
