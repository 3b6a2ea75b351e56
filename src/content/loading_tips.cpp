/*
 * Keeps the tip and picture lists as function statics and rearranges a loading overlay's card
 * around them. addLoadingTips sets the card's height, moves its title and bar, adds a framed
 * picture with a caption and a tip beside it, then hands both widgets and both lists to a
 * RandomText on the overlay. The lists are built on first use and returned by reference, so
 * callers share them.
 */
#include "content/loading_tips.h"

#include "ambient/random_text.h"
#include "content/ui_kit.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content {

namespace {

using engine::Object;
using namespace kit;

constexpr float kCardHeight = 700;

// A missing object, or one without a RectTransform, is passed over, so a card with no Title or Bar
// still gets its tips.
void moveTo(Object* o, float y) {
    if (auto* rt = o ? o->getComponent<engine::ui::RectTransform>() : nullptr) rt->anchoredPosition.y = y;
}

} // namespace

const std::vector<std::string>& loadingTips(TipSet set) {
    static const std::vector<std::string> swipe = {
        "Swipe toward a plane's nose to drive it forward, or away from it to back it out.",
        "Stuck? The hammer smashes one plane out of the way.",
        "The hurdle power-up folds every hurdle down for five seconds.",
        "Every fifth level is a boss level: you have a fixed number of moves.",
        "Clear a level in fewer swipes to earn more stars.",
        "The first hint of every level is free.",
        "Mind the people on the lot: a plane that hits one fails the level.",
    };
    static const std::vector<std::string> tap = {
        "Tap a plane to send it taxiing the way its nose points.",
        "Every tap costs a move: plan the order before you start.",
        "Planes that bump into each other roll back to their parking places.",
        "The arrow on a plane shows where it turns at the markers.",
        "The helicopter lifts one plane straight off the field.",
        "Keep planes away from people on the field, or the level is lost.",
        "Hint sends a probe along every plane's way to show which can leave.",
    };
    // Two lines of its own, then the first four swipe tips and the first three tap tips: nine in
    // all. Reordering those lists changes this one too, and they must stay declared above it and
    // keep at least that many entries.
    static const std::vector<std::string> menu = [] {
        std::vector<std::string> all = {
            "Win levels to earn coins, then spend them on new planes and trails in the Store.",
            "A daily reward waits for you every day.",
        };
        all.insert(all.end(), swipe.begin(), swipe.begin() + 4);
        all.insert(all.end(), tap.begin(), tap.begin() + 3);
        return all;
    }();
    switch (set) {
    case TipSet::Swipe:
        return swipe;
    case TipSet::Tap:
        return tap;
    case TipSet::Menu:
        break;
    }
    return menu;
}

const std::vector<std::string>& loadingPictures() {
    static const std::vector<std::string> pictures = {"pack_plane0", "pack_plane1", "pack_plane2",
                                                      "pack_plane3", "pack_plane4"};
    return pictures;
}

void addLoadingTips(engine::World& world, Object& overlay, TipSet set) {
    // Everything hangs on this card: without it the overlay stays as it was and gets no
    // RandomText.
    Object* box = overlay.find("Box");
    if (!box) return;
    if (auto* rt = box->getComponent<engine::ui::RectTransform>()) rt->sizeDelta.y = kCardHeight;
    moveTo(box->find("Title"), 240);
    moveTo(box->find("Bar"), 100);

    // The frame's 230 units centred on x -270 end at -155, and the text's 500 centred on 130 start
    // at -120, which leaves 35 units between them.
    Object& frame = card(world, "TipPicture", *box, {-270, -150}, {230, 230}, palette::sky);
    frame.getComponent<engine::ui::Image>()->raycastTarget = false;
    // The pictures leave a margin round the plane; drawn a little larger than the frame, it fills it.
    Object& art = element(world, "Art", frame, {0, 0}, {280, 280});
    auto& picture = art.addComponent<engine::ui::Image>();
    picture.color = engine::Color::white();
    picture.raycastTarget = false;
    // The first picture and the first tip stand in until RandomText draws, so neither list may be
    // empty.
    picture.sprite = loadingPictures().front();

    engine::ui::Text& caption =
        label(world, "TipCaption", *box, "TIP", {130, -55}, {500, 60}, 40, true, palette::coin);
    caption.horizontalAlign = engine::ui::HorizontalAlign::Left;
    engine::ui::Text& tip = label(world, "Tip", *box, loadingTips(set).front(), {130, -185}, {500, 200}, 38,
                                  false, palette::softText);
    tip.horizontalAlign = engine::ui::HorizontalAlign::Left;
    tip.verticalAlign = engine::ui::VerticalAlign::Top;

    auto& random = overlay.addComponent<Game::RandomText>();
    random.text = &tip;
    random.textOptions = loadingTips(set);
    random.image = &picture;
    random.imageOptions = loadingPictures();
}

} // namespace content
