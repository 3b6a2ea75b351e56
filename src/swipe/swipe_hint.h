// The swipe-mode hint: on a press it reads the lot as it stands (the pieces still parked, snapped to their
// cells, the obstacles and the hurdles standing now), finds a shortest way to clear it and shows its first
// move: the piece glows and an arrow on the lot points the way to swipe, until a piece is swiped or the
// level ends. It waits while pieces drive. Should the lot change under a shown hint without a swipe (hurdles
// going down or coming back, a plane smashed), the hint is worked out again for the new lot at no cost. A lot that can no longer be cleared (or not within a boss
// level's moves left) is told in words. The first hint of a level is free, each further one costs coins.
//
// The search runs a slice a frame, never in one go: the start of the level is searched from the moment
// the level opens, and every lot on the way of a solution found is remembered, so a player who follows
// the hints never waits; a lot off that way is searched over the next frames after the press.
#pragma once

#include "levels/swipe/hint_planner.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace Game {

class Level;
class hammerController;

class SwipeHint : public engine::Component {
    HX_COMPONENT(SwipeHint)
public:
    static engine::Ref<SwipeHint> instance;
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr const char* kForward = "forward";
    static constexpr const char* kBackward = "backward";

    // The lot's size in cells and each piece's length, by piece number, as the level file has them.
    int lotColumns = 0;
    int lotRows = 0;
    std::vector<int> pieceLengths;
    // Coins a hint costs after the free one; -1 when the price could not be read (paid hints refused).
    int price = -1;
    // Search states taken from the queue each frame: about 3 ms on a desktop of 2026 (bench/level_solver_bench).
    int statesPerFrame = 500;
    engine::Color glow = engine::Color::hex(0xFFB000);

    // Its root stands on the middle of the lit piece, facing the way to swipe; the child "Shape" is drawn
    // ahead of the piece's end that leads.
    engine::ObjectRef _arrow;
    engine::Ref<engine::ui::Button> _hintButton;
    engine::Ref<engine::ui::Text> _priceText; // "Free" or the price, on the button
    engine::ObjectRef _messagePanel;
    engine::Ref<engine::ui::Text> _messageText;
    // Shown under a message about a lot that cannot be cleared.
    engine::ObjectRef _hammerButton;
    engine::ObjectRef _retryButton;
    engine::Ref<hammerController> _hammer; // opens its panel for the message's hammer button

    // What is shown, for the runner and bug reports: the lit piece and the swipe's way along its nose.
    engine::ObjectRef shownPiece;
    std::string shownDirection;
    int swipesToGo = 0; // the shortest solution's length from the lot the hint is for
    bool asked = false; // pressed, the answer not shown yet

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    // The hint button.
    void ShowHint();
    void CloseMessage();
    // The message's suggestions.
    void UseHammer();
    void Retry();

    // Whether this level's free hint is still there. A stored value that is not a level leaves it taken:
    // an edited value never gives hints away.
    bool freeHintAvailable() const;

private:
    Level* playedLevelObject() const;
    int playedLevelIndex() const;
    bool levelOver() const;
    bool lotAtRest(const Level& level) const;
    content::HintLot readLot(const Level& level) const;
    std::optional<int> swipesLeft() const;
    void answer(const content::HintKnowledge& knowledge, const Level& level, bool paid);
    bool charge();
    void show(engine::Object& piece, content::SwipeDirection direction);
    void clearShown();
    void pulse();
    void say(const std::string& text, bool suggestWayOut);
    void showPrice();

    std::shared_ptr<content::HintPlanner> planner_;
    bool startKnown_ = false;
    std::string shownLot_; // the key of the lot the shown hint is for
    float shownFor_ = 0;
    struct Lit {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color baseColor;
        engine::Color emissive;
    };
    std::vector<Lit> lit_;
};

} // namespace Game
