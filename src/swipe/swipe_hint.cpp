/*
 * Carries a hint from the press to the lit piece. ShowHint() only raises asked; update() then
 * waits until nothing on the lot moves, reads the scene into a plain grid model and gives it to
 * the planner, which may need several frames. The finished knowledge goes to answer(), which
 * either puts up a message or charges for the hint and calls show(). From then on pulse() animates
 * the lit piece until clearShown() puts its colours back. The stored coins, free hint mark and
 * level number are read afresh each time they are needed.
 */
#include "swipe/swipe_hint.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "store/stored.h"
#include "swipe/car.h"
#include "swipe/collision_listener.h"
#include "swipe/level.h"
#include "swipe/level_loader.h"
#include "swipe/movable.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/powerups/hammer_controller.h"
#include "swipe/powerups/hurdle_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Game {

engine::Ref<SwipeHint> SwipeHint::instance;

namespace {

constexpr float kCell = content::swipe_limits::kCellSize;

// A piece that no longer stands on the lot: gone, riding the road, or smashed.
bool parked(const Car* car) {
    // The sensor is optional: an active car without one counts as parked, while one whose sensor
    // has isActive off does not.
    if (!car || !car->object().activeInHierarchy()) return false;
    const CollisionListener* sensor = car->_collisionListener.get();
    return !sensor || sensor->isActive;
}

content::Heading headingOf(engine::Vec3 forward) {
    // The larger of the two ground components decides, so a piece turned slightly off its axis
    // still gets a heading: (0.9, 0, -0.1) is East. An exact tie falls through to the z test.
    if (std::abs(forward.x) > std::abs(forward.z)) return forward.x > 0 ? content::Heading::East : content::Heading::West;
    return forward.z > 0 ? content::Heading::North : content::Heading::South;
}

// lround takes halves away from zero, so 2.5 becomes 3 and -0.5 becomes -1.
int nearest(float v) { return int(std::lround(v)); }

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Why a hint beyond the free one is refused, or nothing when it can be paid.
std::optional<std::string> refusal(int price, int coins) {
    // This test must stay ahead of the coin test. With a price of -1, a player with 0 coins would
    // pass the comparison below, and charge() would then add a coin by subtracting -1.
    if (price < 0) return "Hints are not available: their price could not be read.";
    if (coins < price)
        return "A hint costs " + plural(price, "coin", "coins") + ". You have " + std::to_string(std::max(coins, 0)) + ".";
    return std::nullopt;
}

} // namespace

void SwipeHint::visit(engine::FieldVisitor& v) {
    v.field("lotColumns", lotColumns);
    v.field("lotRows", lotRows);
    v.field("pieceLengths", pieceLengths);
    v.field("price", price);
    v.field("statesPerFrame", statesPerFrame);
    v.field("glow", glow);
    v.field("_arrow", _arrow);
    v.field("_hintButton", _hintButton);
    v.field("_priceText", _priceText);
    v.field("_messagePanel", _messagePanel);
    v.field("_messageText", _messageText);
    v.field("_hammerButton", _hammerButton);
    v.field("_retryButton", _retryButton);
    v.field("_hammer", _hammer);
    v.field("shownPiece", shownPiece);
    v.field("shownDirection", shownDirection);
    v.field("swipesToGo", swipesToGo);
    v.field("asked", asked);
}

void SwipeHint::awake() {
    if (!instance) instance = this;
    // update() calls the planner without a null check, so it has to exist before the first frame.
    planner_ = std::make_shared<content::HintPlanner>();
    if (engine::Object* arrow = _arrow.get()) arrow->setActive(false);
}

// Puts the piece's own colours back and drops the swipe subscriptions, whose callbacks hold this
// component.
void SwipeHint::onDestroy() { clearShown(); }

// Null when there is no loader, no spawned level, or no Level on the spawned object. Callers take
// that as nothing being played.
Level* SwipeHint::playedLevelObject() const {
    const LevelLoader* loader = LevelLoader::instance.get();
    engine::Object* spawned = loader ? loader->spawnedLevel.get() : nullptr;
    return spawned ? spawned->getComponent<Level>() : nullptr;
}

int SwipeHint::playedLevelIndex() const {
    const LevelLoader* loader = LevelLoader::instance.get();
    const int count = loader ? int(loader->levelBtns.size()) : 0;
    // The count is raised to at least 1, so the range given to the lookup is not empty even
    // without level buttons.
    return store::storedIndex(store::keys::CurrentLevel, std::max(count, 1), store::OutOfRange::Clamp);
}

bool SwipeHint::freeHintAvailable() const {
    // The store holds a single level index, the one whose free hint was taken last. With 10 levels
    // and level 5 being played, a stored 4 or -1 leaves the hint free, 5 means it is used up, and
    // 12 or -2 is out of range and counts as used up.
    const int taken = store::getInt(store::keys::HintFreeTakenLevel);
    const LevelLoader* loader = LevelLoader::instance.get();
    const int count = loader ? int(loader->levelBtns.size()) : 0;
    if (taken < -1 || taken >= std::max(count, 1)) return false;
    return taken != playedLevelIndex();
}

bool SwipeHint::levelOver() const {
    // A level is over in two ways: the stored completed flag is 1, or the fail panel is visible.
    if (store::getInt(store::keys::LevelCompletedd) == 1) return true;
    const ManagerUI* panels = ManagerUI::instance.get();
    const engine::Object* failed = panels ? panels->levelFail.get() : nullptr;
    return failed && failed->activeInHierarchy();
}

bool SwipeHint::lotAtRest(const Level& level) const {
    auto& tweens = engine().system<engine::TweenSystem>();
    for (const engine::Ref<Car>& ref : level._cars) {
        const Car* car = ref.get();
        // Pieces that have left the lot are skipped, so one still riding the road does not hold
        // the hint back.
        if (!parked(car)) continue;
        const Movable* body = car->_movable.get();
        // An enabled Movable counts as driving. The tween test also catches a piece whose
        // transform is being animated while its Movable is off.
        if ((body && body->enabled()) || tweens.isTweening(car->transform())) return false;
    }
    // Hurdles going down are neither in the way nor out of it yet.
    for (engine::Object* hurdle : engine().world().findAllWithTag(HurdleController::kHurdleTag)) {
        const engine::Animator* a = hurdle->getComponent<engine::Animator>();
        if (hurdle->activeInHierarchy() && a && a->enabled() && a->getBool(HurdleController::kDownParameter))
            return false;
    }
    return true;
}

content::HintLot SwipeHint::readLot(const Level& level) const {
    content::HintLot lot;
    lot.level.columns = lotColumns;
    lot.level.rows = lotRows;
    const engine::Object* lotObject = level.object().find("Lot");
    // Positions and directions are taken relative to the "Lot" child, or to the level itself when
    // there is none, so moving or turning the whole lot does not change the cells.
    const engine::Transform* frame = lotObject ? &lotObject->transform() : &level.transform();
    // Cell coordinates of a point on the lot, counted from the middle of cell (0, 0).
    auto cellAt = [&](engine::Vec3 world) {
        const engine::Vec3 p = frame->inverseTransformPoint(world);
        // The frame's origin is the middle of the lot, hence the shift by half the grid. With 6
        // columns, a point at x = 0 gives 2.5, the line between cells 2 and 3, and one 2.5 cells
        // to the left gives 0.
        return engine::Vec2{p.x / kCell + float(lotColumns - 1) * 0.5f, p.z / kCell + float(lotRows - 1) * 0.5f};
    };
    for (size_t i = 0; i < level._cars.size(); ++i) {
        const Car* car = level._cars[i].get();
        if (!parked(car)) continue;
        content::SwipePiece piece;
        // A car with no entry in pieceLengths is taken to be 2 cells long; show() falls back to
        // the same length.
        piece.length = i < pieceLengths.size() ? pieceLengths[i] : 2;
        piece.heading = headingOf(frame->inverseTransformDirection(car->transform().forward()));
        // A piece that bounced stands a little off its cells: its middle is snapped along its axis.
        const engine::Vec2 middle = cellAt(car->transform().position());
        const content::GridCell step = content::headingStep(piece.heading);
        // The distance in cells from the piece's middle back to the middle of its tail cell. A
        // piece of length 3 with its middle at column 4, facing along increasing columns, has back
        // = 1 and its tail at column 3. With length 2 and the middle at 4.5, back is 0.5 and the
        // tail is at 4.
        const float back = float(piece.length - 1) * 0.5f;
        piece.tail = {nearest(middle.x - float(step.column) * back), nearest(middle.y - float(step.row) * back)};
        lot.level.pieces.push_back(piece);
        // Cars that are not parked leave no gap in pieces, so a position there can differ from the
        // car's index in level._cars. The index is kept here because answer() looks the car up in
        // that list.
        lot.ids.push_back(int(i));
    }
    if (lotObject)
        for (const engine::ObjectRef& childRef : lotObject->transform().children()) {
            const engine::Object* o = childRef.get();
            // Cars were already read as pieces above; counting them here too would put obstacles
            // on their own cells.
            if (!o || !o->activeInHierarchy() || o->getComponent<Car>()) continue;
            // A hurdle counts by its tag alone, while anything else needs a solid collider to be
            // an obstacle.
            const engine::Collider* c = o->getComponent<engine::Collider>();
            const bool hurdle = o->compareTag(HurdleController::kHurdleTag);
            if (!hurdle && (!c || c->isTrigger)) continue; // walkers and their route points
            const engine::Vec2 at = cellAt(o->transform().position());
            (hurdle ? lot.level.hurdles : lot.level.obstacles).push_back({nearest(at.x), nearest(at.y)});
        }
    // A hurdle that came back up under a plane parked across its cell stops nothing that plane does.
    std::erase_if(lot.level.hurdles, [&](content::GridCell h) {
        // Each cell of each piece is compared, so this has to run after both lists are filled.
        for (const content::SwipePiece& p : lot.level.pieces)
            for (int c = 0; c < p.length; ++c)
                if (content::pieceCell(p, c) == h) return true;
        return false;
    });
    return lot;
}

std::optional<int> SwipeHint::swipesLeft() const {
    // Without a value the level has no move budget, which differs from 0, a budget that is spent.
    if (store::getInt(store::keys::BossLevel) != 1) return std::nullopt;
    return std::max(0, content::usableSwipes(store::getInt(store::keys::totalMoves)));
}

void SwipeHint::update() {
    showPrice();
    if (shownPiece.get()) pulse();
    Level* level = playedLevelObject();
    if (!level) return;
    // The piece may have been smashed or have left without a swipe event reaching this component.
    // An object without a Car also fails parked() and is cleared.
    if (shownPiece.get() && (!parked(shownPiece->getComponent<Car>()) || levelOver())) clearShown();
    if (levelOver()) {
        // A press still waiting for its answer is dropped with the level, before anything was
        // charged.
        asked = false;
        return;
    }
    // Taken before clearShown() below empties shownPiece, as the branches further down need to
    // know whether a hint was up at this point.
    const bool shown = shownPiece.get() != nullptr;
    // Unasked, only the level's start is searched (from the moment it opens), so the first press finds it known.
    if ((!asked && !shown && startKnown_) || !lotAtRest(*level)) return;
    // Read again on each frame of a search, so the planner is given the lot as it stands now and
    // not as it stood at the press.
    const content::HintLot lot = readLot(*level);
    const std::string key = content::HintPlanner::keyOf(lot);
    // The key stands for the lot's state. As long as it matches the one the hint was made for,
    // there is nothing to work out.
    if (shown && key == shownLot_) return;
    // Until the search is done this returns nothing, asked stays set and the next frame carries
    // on. At least one state is taken per frame, so a statesPerFrame of 0 or less cannot stall it.
    const std::optional<content::HintKnowledge> known = planner_->think(lot, size_t(std::max(statesPerFrame, 1)));
    if (!known) return;
    startKnown_ = true;
    if (shown) {
        clearShown(); // paid for already: the same hint, for the lot as it stands now
        answer(*known, *level, false);
    } else if (asked) {
        answer(*known, *level, true);
    }
    // answer() may have ended in a message instead of a lit piece, so the key is stored only when
    // something is shown.
    if (shownPiece.get()) shownLot_ = key;
}

void SwipeHint::ShowHint() {
    // A press does nothing while an answer is pending or a hint is up, so one hint cannot be
    // charged twice.
    if (asked || shownPiece.get() || levelOver() || !playedLevelObject()) return;
    if (!freeHintAvailable())
        if (auto refused = refusal(price, store::getInt(store::keys::newLevelReward))) return say(*refused, false);
    // Nothing has been paid yet: the price was only checked, and charge() takes the coins once
    // there is a move to show.
    asked = true;
    engine::log::info("Hint asked");
}

// With paid set, the answer has to be charged before it is shown. update() passes false when it
// renews a hint already on the lot.
void SwipeHint::answer(const content::HintKnowledge& knowledge, const Level& level, bool paid) {
    // Cleared first, so every way out of this method ends the request, including messages and a
    // refused charge.
    asked = false;
    swipesToGo = knowledge.swipes;
    switch (content::hintVerdict(knowledge, swipesLeft())) {
    case content::HintVerdict::NoSolution:
        return say("No way out from here: these planes can no longer all leave. Smash one with the hammer, or "
                   "retry the level.",
                   true);
    case content::HintVerdict::TooFewMoves:
        return say("Not enough moves left: the shortest way out takes " + plural(knowledge.swipes, "swipe", "swipes") +
                       ", you have " + std::to_string(swipesLeft().value_or(0)) +
                       ". Smash a plane with the hammer, or retry the level.",
                   true);
    case content::HintVerdict::TooHard:
        return say("This lot is too tangled for a hint. Try the hammer, or retry the level.", true);
    case content::HintVerdict::Move: break;
    }
    if (knowledge.swipes == 0) return; // every piece is on its way out
    const size_t piece = size_t(knowledge.first.piece);
    Car* car = piece < level._cars.size() ? level._cars[piece].get() : nullptr;
    // charge() comes last, so a missing car costs nothing, and a refusal leaves the piece unlit.
    if (!car || (paid && !charge())) return;
    show(car->object(), knowledge.first.direction);
}

bool SwipeHint::charge() {
    // The free hint is tried before the price is looked at, so it works even when the price is -1.
    if (freeHintAvailable()) {
        store::setInt(store::keys::HintFreeTakenLevel, playedLevelIndex());
        return true;
    }
    const int coins = store::getInt(store::keys::newLevelReward);
    // Checked again although ShowHint() did so, because the search can take many frames and the
    // stored coins may have changed since.
    if (auto refused = refusal(price, coins)) {
        say(*refused, false);
        return false;
    }
    store::setInt(store::keys::newLevelReward, coins - price);
    // A level whose value was out of range is written back as the one played: the next level's hint is free.
    store::setInt(store::keys::HintFreeTakenLevel, playedLevelIndex());
    return true;
}

void SwipeHint::show(engine::Object& piece, content::SwipeDirection direction) {
    shownPiece = &piece;
    shownDirection = direction == content::SwipeDirection::Forward ? kForward : kBackward;
    shownFor_ = 0;
    engine::log::info("Hint: swipe " + piece.name() + " " + shownDirection);
    // The colours are saved before pulse() first changes them. An earlier hint must be cleared by
    // now, or its glow would be saved as the original; update() and ShowHint() both see to that.
    for (engine::MeshRenderer* r : piece.getComponentsInChildren<engine::MeshRenderer>())
        lit_.push_back({r, r->material.baseColor, r->material.emissive});
    if (Movable* body = piece.getComponent<Movable>()) {
        body->MovedForward.subscribe(*this, [this] { clearShown(); });
        body->MovedBackward.subscribe(*this, [this] { clearShown(); });
    }
    // Any swipe changes the lot the hint was for, so another piece's swipe takes it down too.
    if (const Level* level = playedLevelObject())
        for (const engine::Ref<Car>& ref : level->_cars)
            if (Car* car = ref.get(); car && &car->object() != &piece)
                if (Movable* other = car->_movable.get()) {
                    other->MovedForward.subscribe(*this, [this] { clearShown(); });
                    other->MovedBackward.subscribe(*this, [this] { clearShown(); });
                }
    if (engine::Object* arrow = _arrow.get()) {
        const engine::Vec3 way = piece.transform().forward() * (direction == content::SwipeDirection::Forward ? 1.0f : -1.0f);
        engine::Vec3 middle = piece.transform().position();
        if (const engine::Collider* c = piece.getComponent<engine::Collider>()) {
            const engine::physics::Aabb b = c->bounds();
            // The centre of the collider's bounds is used where there is one, as the object's own
            // position need not be its middle.
            middle = (b.min + b.max) * 0.5f;
        }
        arrow->transform().setPosition(middle);
        // The height is left out of the direction, so the arrow lies flat even if the piece is
        // tilted.
        arrow->transform().setRotation(engine::Quat::lookRotation({way.x, 0, way.z}));
        // The arrow's shape stands just beyond the end of the piece that leads.
        if (engine::Object* shape = arrow->find("Shape")) {
            int length = 2;
            if (const Level* level = playedLevelObject())
                for (size_t i = 0; i < level->_cars.size() && i < pieceLengths.size(); ++i)
                    if (const Car* car = level->_cars[i].get(); car && &car->object() == &piece) length = pieceLengths[i];
            engine::Vec3 at = shape->transform().localPosition();
            // Half the piece's length plus a fifth of a cell, along the arrow's own z. For length
            // 3 that is 1.5 + 0.2 = 1.7 cells ahead of the middle.
            at.z = float(length) * kCell * 0.5f + kCell * 0.2f;
            shape->transform().setLocalPosition(at);
        }
        arrow->setActive(true);
    }
}

// Also runs when nothing is shown, where the loops find nothing to restore. shownLot_ keeps its
// old key, which update() compares only while a piece is shown.
void SwipeHint::clearShown() {
    for (Lit& l : lit_)
        if (engine::MeshRenderer* r = l.renderer.get()) {
            r->material.baseColor = l.baseColor;
            r->material.emissive = l.emissive;
        }
    lit_.clear();
    // show() subscribed to the whole lot, so each car is visited here. A subscription left behind
    // would let a later swipe clear a hint it has nothing to do with.
    if (const Level* level = playedLevelObject())
        for (const engine::Ref<Car>& ref : level->_cars)
            if (Car* car = ref.get())
                if (Movable* body = car->_movable.get()) {
                    body->MovedForward.unsubscribeAll(*this);
                    body->MovedBackward.unsubscribeAll(*this);
                }
    shownPiece = {};
    shownDirection.clear();
    if (engine::Object* arrow = _arrow.get()) arrow->setActive(false);
}

void SwipeHint::pulse() {
    shownFor_ += engine().time().deltaTime();
    // Swings between 0 and 1 once per kPulseSeconds, starting at 0.5. After 0.175 s, a quarter of
    // the period, it is 1, which gives a strength of 0.6 and an arrow scale of 1.1.
    const float wave = 0.5f + 0.5f * std::sin(shownFor_ * 6.2831853f / kPulseSeconds);
    // White planes would only pale under a glow: they take on its colour too, so the lit one stands out.
    const float strength = 0.25f + 0.35f * wave;
    for (Lit& l : lit_)
        if (engine::MeshRenderer* r = l.renderer.get()) {
            // Tinted from the saved colour, not the current one, or the tint would build up frame
            // after frame.
            r->material.baseColor = engine::tint(l.baseColor, glow);
            r->material.emissive = {glow.r * strength, glow.g * strength * 0.6f, 0, 1};
        }
    if (engine::Object* arrow = _arrow.get())
        if (engine::Object* shape = arrow->find("Shape"))
            shape->transform().setLocalScale(engine::Vec3::one() * (0.9f + 0.2f * wave));
}

void SwipeHint::say(const std::string& text, bool suggestWayOut) {
    engine::log::info("Hint: " + text);
    if (engine::ui::Text* t = _messageText.get()) t->text = text;
    // Both buttons are set on every message, so those of an earlier one do not stay under a plain
    // refusal.
    if (engine::Object* o = _hammerButton.get()) o->setActive(suggestWayOut);
    if (engine::Object* o = _retryButton.get()) o->setActive(suggestWayOut);
    if (engine::Object* panel = _messagePanel.get()) panel->setActive(true);
}

void SwipeHint::CloseMessage() {
    if (engine::Object* panel = _messagePanel.get()) panel->setActive(false);
}

void SwipeHint::UseHammer() {
    CloseMessage();
    if (hammerController* hammer = _hammer.get()) hammer->lessHammers();
}

void SwipeHint::Retry() {
    CloseMessage();
    // Without a loader the press only closes the message.
    if (LevelLoader* loader = LevelLoader::instance.get()) loader->levelRestart();
}

void SwipeHint::showPrice() {
    engine::ui::Text* label = _priceText.get();
    if (!label) return;
    // Written only when it reads otherwise: the label is checked every frame.
    auto put = [label](std::string_view to) {
        if (label->text != to) label->text = to;
    };
    // Same order as in charge(), so the label shows "Free" whenever the next hint would be, even
    // with an unreadable price.
    if (freeHintAvailable()) return put("Free");
    if (price < 0) return put("-");
    // An int from 0 up has at most 10 digits, so the buffer cannot run short. to_chars writes no
    // terminating zero, which is why the length comes from written.ptr.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, price);
    put(std::string_view(digits, size_t(written.ptr - digits)));
}

} // namespace Game
