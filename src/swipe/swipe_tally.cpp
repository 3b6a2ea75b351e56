/*
 * Compares the stored move count with the previous frame's, from a baseline taken in start(), and
 * adds up the drops.
 */
#include "swipe/swipe_tally.h"

#include "store/stored.h"

namespace Game {

engine::Ref<SwipeTally> SwipeTally::instance;

void SwipeTally::visit(engine::FieldVisitor& v) { v.field("swipes", swipes); }

void SwipeTally::awake() {
    if (!instance) instance = this;
}

void SwipeTally::start() { last_ = store::getInt(store::keys::totalMoves); }

void SwipeTally::update() {
    const int now = store::getInt(store::keys::totalMoves);
    // A fall from 12 to 10 within one frame adds 2.
    if (now < last_) swipes = store::addClamped(swipes, static_cast<long long>(last_) - now);
    last_ = now;
}

} // namespace Game
