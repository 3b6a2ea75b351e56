/*
 * Builds the hint for the swipe scene: an arrow in the world, a priced button on the in-game
 * screen and a message panel on the canvas. One component on the object "Hint" receives pointers
 * to all of these along with the lot's size, the piece lengths and the price, and the buttons call
 * its methods. The arrow and the panel start switched off, and it is left to that component to
 * show them.
 */
#include "content/scenes/gameplay_hint.h"

#include "app/back_action.h"
#include "content/swipe_models.h"
#include "content/ui_kit.h"
#include "levels/swipe/level.h"
#include "platform/core/log.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "swipe/hint_price.h"
#include "swipe/level_loader.h"
#include "swipe/powerups/hammer_controller.h"
#include "swipe/swipe_hint.h"

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace palette = kit::palette;

// Warmer than the road's yellow markings, so the arrow is never read as one of them.
constexpr Color kArrow = Color::hex(0xFF9A1F);

// Colour is not set here; the arrow gets its colour when the whole mesh is drawn.
engine::MeshPart part(engine::PrimitiveShape shape, Vec3 position, Vec3 scale, engine::Quat rotation = {}) {
    engine::MeshPart p;
    p.shape = shape;
    p.position = position;
    p.scale = scale;
    p.rotation = rotation;
    return p;
}

// A flat arrow pointing along +Z, its tail at the origin, lifted above the planes' roofs.
Object& arrow(engine::World& world, Object& parent) {
    Object& root = world.createObject("Arrow", &parent.transform());
    Object& shape = world.createObject("Shape", &root.transform());
    // The lift is on the child, so the root can be placed on the lot and turned about the arrow's
    // tail without losing it.
    shape.transform().setLocalPosition({0, 1.1f, 0});
    // Turns the cone's upright axis to +Z. Its scale applies before the turn, so 1.2 becomes the
    // tip's length and 0.26 its thickness. The shaft runs from z = 0 to 1.4, and a unit-high cone
    // from 1.35 to 2.55, overlapping it slightly so no gap shows.
    const engine::Quat tipForward = engine::Quat::euler(90, 0, 0);
    auto mesh = engine::Mesh::model(
        "hint_arrow", {part(engine::PrimitiveShape::Box, {0, 0, 0.7f}, {0.8f, 0.22f, 1.4f}),
                       part(engine::PrimitiveShape::Cone, {0, 0, 1.95f}, {1.9f, 1.2f, 0.26f}, tipForward)});
    swipe_models::draw(shape, mesh, kArrow);
    // This has to follow the draw call, as the new shape has no renderer before it.
    shape.getComponent<engine::MeshRenderer>()->material.emissive = Color::hex(0x9A4A00);
    return root;
}

} // namespace

void addGameplayHint(engine::World& world, const GameplayHintTargets& targets) {
    Object* canvas = world.find("Canvas");
    Object* screen = world.find("Canvas/InGame");
    if (!canvas || !screen) return;

    Object& hintObject = world.createObject("Hint");
    auto& hint = hintObject.addComponent<Game::SwipeHint>();
    if (const SwipeLevel* level = targets.level) {
        hint.lotColumns = level->columns;
        hint.lotRows = level->rows;
        // Lengths are kept in the level's piece order, so an index here means the same piece as in
        // the level.
        for (const SwipePiece& p : level->pieces) hint.pieceLengths.push_back(p.length);
    }
    const Game::HintPriceLoad price = Game::loadHintPrice(targets.priceFile);
    if (!price.ok()) engine::log::error("hint price: " + price.error);
    // A failed load is logged but does not stop the build: whatever price the result carries is
    // used.
    hint.price = price.price;
    Object& arrowObject = arrow(world, hintObject);
    arrowObject.setActive(false);
    hint._arrow = &arrowObject;

    // In the power-up row, between the hammer and the hurdles, with its price on the kit's badge.
    auto& button = kit::iconButton(world, "Hint", *screen, kit::icon::hint, "Hint", {0, -960 + kit::kBannerStrip + 30 + 90},
                                   {190, 180}, palette::secondary);
    // Pinned to the bottom like its two neighbours at x = -240 and 240, so the row stays level; at
    // 190 wide, the buttons have gaps of 50 between them.
    kit::pin(button.object(), kit::Edge::Bottom);
    hint._priceText = &kit::badge(world, button, "Free", palette::primary);
    kit::onClick(button, hint, &Game::SwipeHint::ShowHint);
    hint._hintButton = &button;

    Object& panel = kit::panel(world, "HintMessage", *canvas, palette::dim);
    Object& box = kit::card(world, "Box", panel, {0, 0}, {900, 1000}, palette::panel);
    kit::label(world, "Title", box, "Hint", {0, 380}, {820, 130}, kit::kHeadingSize, true);
    hint._messageText = &kit::label(world, "Message", box, "", {0, 150}, {800, 320}, kit::kBodySize);
    // At 310 wide and centred on -165 and 165, the pair spans -320 to 320 with a gap of 20,
    // matching the 640 of the close button below.
    auto& hammer = kit::button(world, "Hammer", box, "Hammer", {-165, -90}, {310, kit::kButtonHeight}, palette::secondary);
    auto& retry = kit::button(world, "Retry", box, "Retry", {165, -90}, {310, kit::kButtonHeight}, palette::primary);
    auto& close = kit::button(world, "Close", box, "Close", {0, -300}, {640, kit::kButtonHeight}, palette::neutral);
    kit::onClick(hammer, hint, &Game::SwipeHint::UseHammer);
    kit::onClick(retry, hint, &Game::SwipeHint::Retry);
    kit::onClick(close, hint, &Game::SwipeHint::CloseMessage);
    panel.setActive(false);
    hint._messagePanel = &panel;
    // The whole objects are handed over, not just the button components, so either choice can be
    // shown or hidden.
    hint._hammerButton = &hammer.object();
    hint._retryButton = &retry.object();
    // Without the power-ups' object the pointer is simply not set, which is why they are built
    // before the hint.
    if (Object* powerUps = world.find("PowerUps")) hint._hammer = powerUps->getComponent<Game::hammerController>();

    // The message opens over the level, so back closes it first.
    if (auto* back = canvas->getComponent<app::BackAction>()) back->buttons.insert(back->buttons.begin(), &close);
}

} // namespace content
