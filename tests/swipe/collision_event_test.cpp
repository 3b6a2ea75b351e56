// The contact record: closest point of the other box, direction and dot product, inside the box.
#include "swipe/collision_event.h"

#include <gtest/gtest.h>

using namespace Game;
using engine::Vec3;

TEST(CollisionEventTest, MeasuresAheadBehindSideAndInside) {
    struct Case {
        Vec3 boxMin, boxMax;
        Vec3 point;
        float dot;
    };
    const Vec3 forward{0, 0, 2}; // normalised by the measure
    const Case cases[] = {
        {{-1, 0, 3}, {1, 1, 5}, {0, 0, 3}, 1},      // straight ahead
        {{-1, 0, -5}, {1, 1, -2}, {0, 0, -2}, -1},  // behind
        {{2, 0, -1}, {3, 1, 1}, {2, 0, 0}, 0},      // at the side
        {{-1, -1, -1}, {1, 1, 1}, {0, 0, 0}, 0},    // inside: zero direction
    };
    for (const Case& c : cases) {
        CollisionEvent e = CollisionEvent::measure({0, 0, 0}, forward, c.boxMin, c.boxMax, nullptr);
        EXPECT_EQ(e.Point, c.point);
        EXPECT_NEAR(e.DotProduct, c.dot, 1e-6f);
        EXPECT_NEAR(e.Direction.length(), c.point == Vec3{} ? 0.0f : 1.0f, 1e-6f);
    }
}
