// The record of one contact sensed by a swipe-mode piece: what it touched, where, and how far ahead.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Game {

struct CollisionEvent {
    engine::ObjectRef OtherObject;
    engine::Vec3 Direction; // unit vector from the piece to Point, zero when they coincide
    engine::Vec3 Point;     // closest point of the other collider's world box to the piece
    float DotProduct = 0;   // piece's forward axis · Direction: 1 ahead, -1 behind, 0 at the side
    // The other collider's world box, for putting a piece that drove into it back where it first touched.
    engine::Vec3 OtherMin, OtherMax;

    CollisionEvent() = default;
    CollisionEvent(engine::Vec3 direction, engine::Vec3 point, float dotProduct, engine::ObjectRef otherObject)
        : OtherObject(otherObject), Direction(direction), Point(point), DotProduct(dotProduct), OtherMin(point),
          OtherMax(point) {}

    // Measures a contact against the other collider's world-space axis-aligned box.
    static CollisionEvent measure(engine::Vec3 piecePosition, engine::Vec3 pieceForward, engine::Vec3 boxMin,
                                  engine::Vec3 boxMax, engine::ObjectRef otherObject);
};

} // namespace Game
