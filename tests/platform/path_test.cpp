// Paths: closest-position search, evaluation, unit conversions; carts moving along paths.
#include "platform/core/engine.h"
#include "platform/path/path_cart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Builds small paths whose answers can be worked out by hand and checks positions, directions,
// lengths and unit conversions on them, then lets carts ride them through engine frames. Native
// units count the points: the whole part names the segment and the fraction the way along it,
// while distance measures length and normalized runs from 0 to 1. Open paths clamp a position
// beyond their ends and closed ones wrap it. The path functions are called directly and answer
// from the current points and transform, and the carts alone need the engine to be stepped.
struct Paths : ::testing::Test {
    Engine engine;
    World& world = engine.world();

    // Each call makes a new object at the origin, so the local points are also world points until
    // a test moves it.
    Path& makePath(std::vector<Vec3> points, bool smooth, bool closed = false) {
        Path& p = world.createObject("path").addComponent<Path>();
        p.points = std::move(points);
        p.smooth = smooth;
        p.closed = closed;
        return p;
    }
    // One segment of length 10, so native 1 equals distance 10.
    Path& line() { return makePath({{0, 0, 0}, {10, 0, 0}}, false); }
    // Two legs of 10 with the corner at native 1. With smooth set, the same points are joined by a
    // curve.
    Path& elbow(bool smooth) { return makePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, smooth); }
    // Closing adds a fourth segment from the last point back to the first, which gives native 0 to
    // 4 and a length of 40.
    Path& square() { return makePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, false, true); }
};

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    // An assertion result instead of a bool lets a failing check print both vectors.
    if (nearlyEqual(a, b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

} // namespace

TEST_F(Paths, ClosestPositionAndEvaluationOnKnownPaths) {
    struct Case {
        const char* name;
        Path* path;
        Vec3 point;
        float native;
        Vec3 onPath;
        Vec3 forward;
    };
    Path& straight = line();
    Path& l = elbow(false);
    Path& loop = square();
    // Worked example: (12, 0, 4) drops onto the second leg at (10, 0, 4), 4 of 10 units into
    // segment 1, so native 1.4. The point inside the corner is 1 away from both legs, and the
    // earlier one has to win, giving 0.9. On the loop's last leg, which runs back from z 10 to 0,
    // z 1 is 9 units in, so 3.9.
    const Case cases[] = {
        {"beside a line", &straight, {3, 5, 0}, 0.3f, {3, 0, 0}, {1, 0, 0}},
        {"past a line's end", &straight, {15, 1, 0}, 1.0f, {10, 0, 0}, {1, 0, 0}},
        {"before a line's start", &straight, {-5, 0, 2}, 0.0f, {0, 0, 0}, {1, 0, 0}},
        {"beside an L's second leg", &l, {12, 0, 4}, 1.4f, {10, 0, 4}, {0, 0, 1}},
        {"inside an L's corner", &l, {9, 0, 1}, 0.9f, {9, 0, 0}, {1, 0, 0}},
        {"near a loop's last leg", &loop, {-1, 0, 1}, 3.9f, {0, 0, 1}, {0, 0, -1}},
        {"near a loop's start", &loop, {1, 0, -1}, 0.1f, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position found is fed back into both evaluations, so search and evaluation must
        // agree on the units.
        float native = c.path->findClosestPosition(c.point);
        EXPECT_NEAR(native, c.native, 1e-3f);
        EXPECT_TRUE(near(c.path->evaluatePosition(native), c.onPath));
        EXPECT_TRUE(near(c.path->evaluateOrientation(native) * Vec3::forward(), c.forward));
    }
    EXPECT_FLOAT_EQ(l.length(), 20.0f);
    EXPECT_FLOAT_EQ(loop.length(), 40.0f);
    // 10 units use up the first leg and the other 5 lie on the second.
    EXPECT_TRUE(near(l.evaluatePosition(15, PathUnit::Distance), {10, 0, 5}));
    // 0.875 of 40 is 35, which is 5 units into the last leg on its way from (0, 0, 10) to the
    // start.
    EXPECT_TRUE(near(loop.evaluatePosition(0.875f, PathUnit::Normalized), {0, 0, 5}));
    EXPECT_TRUE(near(loop.evaluatePosition(45, PathUnit::Distance), {5, 0, 0})) << "a loop wraps";
    EXPECT_TRUE(near(l.evaluatePosition(45, PathUnit::Distance), {10, 0, 10})) << "an open path clamps";
    EXPECT_NEAR(l.findClosestPosition({12, 0, 4}, 1), 1.4f, 1e-5f);
    // Over the whole path this point would give 0.3. Searched from segment 1 on, the nearest place
    // left is that segment's own start.
    EXPECT_FLOAT_EQ(l.findClosestPosition({3, 0, 0}, 1), 1.0f) << "nothing before the start segment is searched";
}

TEST_F(Paths, PointsAreLocalToThePathsObject) {
    Path& p = line();
    p.transform().setPosition({0, 0, 5});
    p.transform().setEulerAngles({0, 90, 0}); // local +X is world -Z
    // The end point (10, 0, 0) turns into (0, 0, -10), and the object's offset of 5 makes it -5.
    EXPECT_TRUE(near(p.evaluatePosition(1), {0, 0, -5}));
    // In the world the path runs from z 5 to z -5, so a point at z 0 lies beside its middle.
    EXPECT_NEAR(p.findClosestPosition({1, 0, 0}), 0.5f, 1e-3f);
    EXPECT_TRUE(near(p.evaluateOrientation(0.5f) * Vec3::forward(), {0, 0, -1}));
    p.transform().setPosition({0, 0, 0}); // the path follows its object
    // Evaluated right after the move with no frame between, so the path must read its transform
    // afresh.
    EXPECT_TRUE(near(p.evaluatePosition(1), {0, 0, -10}));
}

TEST_F(Paths, SmoothPathPassesThroughItsPointsAndFindsItsOwnPositions) {
    Path& p = elbow(true);
    EXPECT_TRUE(near(p.evaluatePosition(1), {10, 0, 0}));
    EXPECT_TRUE(near(p.evaluatePosition(2), {10, 0, 10}));
    // The curve cannot be shorter than the straight way between its ends, about 14.14, and should
    // not be much longer than the two legs, which come to 20.
    EXPECT_GT(p.length(), 14.2f);
    EXPECT_LT(p.length(), 20.5f);
    // Includes both ends and the joint at 1, where a search can easily settle on the neighbouring
    // segment.
    for (float native : {0.0f, 0.37f, 0.95f, 1.0f, 1.5f, 1.8f, 2.0f}) {
        Vec3 at = p.evaluatePosition(native);
        EXPECT_NEAR(p.findClosestPosition(at), native, 2e-3f) << native;
        // The difference between two positions close by on either side approximates the tangent,
        // independently of how the path computes its orientation.
        Vec3 ahead = p.evaluatePosition(native + 0.01f) - p.evaluatePosition(native - 0.01f);
        // At the ends one of the two samples falls off the open path and is clamped, so the
        // comparison is kept to the inside.
        if (native > 0 && native < 2) {
            EXPECT_TRUE(near(p.evaluateOrientation(native) * Vec3::forward(), ahead.normalized(), 1e-2f));
        }
    }
}

TEST_F(Paths, UnitConversionsRoundTrip) {
    Path& smoothL = elbow(true);
    Path& loop = square();
    for (Path* p : {&smoothL, &loop}) {
        for (PathUnit unit : {PathUnit::Native, PathUnit::Distance, PathUnit::Normalized}) {
            const float max = p->maxPosition(unit);
            // The full length is left out: on a loop it is the same place as 0, so a position
            // there has two valid values.
            for (float f : {0.0f, 0.1f, 0.5f, 0.77f, 0.99f}) {
                float pos = f * max;
                float native = p->toNativeUnits(pos, unit);
                // The tolerance grows with the range: 0.04 for a distance of up to 40, but 0.001
                // for normalized values.
                EXPECT_NEAR(p->fromNativeUnits(native, unit), pos, 1e-3f * std::max(max, 1.0f));
                EXPECT_NEAR(p->toNativeUnits(p->fromNativeUnits(native, unit), unit), native, 1e-3f);
            }
        }
    }
    EXPECT_FLOAT_EQ(elbow(false).fromNativeUnits(1.5f, PathUnit::Distance), 15.0f);
    EXPECT_FLOAT_EQ(loop.fromNativeUnits(3.5f, PathUnit::Normalized), 0.875f);
    // Going 10 back from the start of a 40 unit loop lands at 30, the start of the last segment.
    EXPECT_FLOAT_EQ(loop.toNativeUnits(-10, PathUnit::Distance), 3.0f) << "a loop wraps backwards too";
}

TEST_F(Paths, DegeneratePathsStayFinite) {
    Path& empty = makePath({}, true);
    empty.transform().setPosition({1, 2, 3});
    // One point has no segment even when closed, so conversions meet a total length of zero and
    // must not divide by it.
    Path& single = makePath({{4, 0, 0}}, true, true);
    // The first segment has no length and so no direction, while the second still has one.
    Path& repeated = makePath({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}, true);
    // With no points at all the object's own position is the answer.
    EXPECT_TRUE(near(empty.evaluatePosition(0.5f, PathUnit::Normalized), {1, 2, 3}));
    EXPECT_EQ(empty.findClosestPosition({9, 9, 9}), 0.0f);
    EXPECT_TRUE(near(single.evaluatePosition(3, PathUnit::Distance), {4, 0, 0}));
    EXPECT_EQ(single.length(), 0.0f);
    EXPECT_EQ(single.toNativeUnits(0.5f, PathUnit::Normalized), 0.0f);
    EXPECT_TRUE(near(repeated.evaluateOrientation(0) * Vec3::forward(), Vec3::forward())) << "no direction: the object's";
    EXPECT_TRUE(near(repeated.evaluateOrientation(1) * Vec3::forward(), {1, 0, 0}));
    EXPECT_TRUE(std::isfinite(repeated.length()));
}

TEST_F(Paths, CartCarriesItsObjectToTheEndAndStopsThere) {
    struct Case {
        PathUnit unit;
        float speed;
    };
    // On a line of length 10 with a single segment the three speeds are the same pace: 4 units a
    // second equals 0.4 of the whole and 0.4 of the segment.
    for (Case c : {Case{PathUnit::Distance, 4.0f}, Case{PathUnit::Normalized, 0.4f}, Case{PathUnit::Native, 0.4f}}) {
        SCOPED_TRACE(int(c.unit));
        Path& p = line();
        Object& piece = world.createObject("piece");
        PathCart& cart = piece.addComponent<PathCart>();
        cart.path = &p;
        cart.positionUnits = c.unit;
        cart.speed = c.speed;
        for (int i = 0; i < 10; ++i) engine.frame(0.1f);
        EXPECT_TRUE(near(piece.transform().position(), {4, 0, 0}));
        EXPECT_FALSE(cart.atEnd());
        // Three more seconds would take the cart to 16, so it has to be held at 10, still facing
        // along the path.
        for (int i = 0; i < 30; ++i) engine.frame(0.1f);
        EXPECT_TRUE(near(piece.transform().position(), {10, 0, 0}));
        EXPECT_TRUE(near(piece.transform().forward(), {1, 0, 0}));
        EXPECT_TRUE(cart.atEnd());
        EXPECT_FLOAT_EQ(cart.position, p.maxPosition(c.unit));
        world.destroy(piece);
        world.destroy(p.object());
    }
}

TEST_F(Paths, CartGoesRoundALoopOnlyWhileEnabledAndIgnoresAMissingPath) {
    Path& loop = square();
    Object& piece = world.createObject("piece");
    PathCart& cart = piece.addComponent<PathCart>();
    cart.path = &loop;
    cart.speed = 4;
    // 11 s at speed 4 is 44 units, once round the loop of 40 and 4 further. The wider tolerance
    // below allows for the rounding of 110 added steps.
    for (int i = 0; i < 110; ++i) engine.frame(0.1f);
    EXPECT_NEAR(cart.position, 4.0f, 1e-2f);
    EXPECT_TRUE(near(piece.transform().position(), {4, 0, 0}, 1e-2f));
    EXPECT_FALSE(cart.atEnd());
    cart.setEnabled(false);
    // An enabled cart would cover another 2 units in this time.
    for (int i = 0; i < 5; ++i) engine.frame(0.1f);
    EXPECT_NEAR(cart.position, 4.0f, 1e-2f);
    // Enabled before its path goes, so that the missing path alone can be what keeps it at rest.
    cart.setEnabled(true);
    world.destroy(loop.object());
    engine.frame(0.1f);
    EXPECT_NEAR(cart.position, 4.0f, 1e-2f) << "without a path the cart stays put";
}
