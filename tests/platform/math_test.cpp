#include "platform/core/math.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace engine;

TEST(Math, EulerRoundTripAndAxes) {
    // Yaw 90 turns forward onto +X (left-handed, seen from above clockwise).
    EXPECT_TRUE(nearlyEqual(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(nearlyEqual(Quat::euler(0, 180, 0) * Vec3::forward(), Vec3{0, 0, -1}));
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
    for (const Vec3& e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        // Compares the rotations, not the angles, because different Euler angles can describe the
        // same rotation.
        EXPECT_LT(angleBetween(Quat::euler(back), Quat::euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Math, NormalizingGivesTheBitsOfDividingByTheLength) {
    // Physics compares shapes and their rotations by their bits: a rotation normalized again, as a
    // transform's is on its way into a collider, must come out exactly as the division gives it.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-2, 2);
    for (int i = 0; i < 5000; ++i) {
        const Quat raw{unit(rng), unit(rng), unit(rng), unit(rng)};
        for (const Quat& q : {raw, raw.normalized()}) {
            const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            const Quat divided{q.x / n, q.y / n, q.z / n, q.w / n};
            const Quat got = q.normalized();
            ASSERT_EQ(std::memcmp(&got, &divided, sizeof got), 0) << i;
        }
    }
    EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

TEST(Math, LookRotationAndInverse) {
    Vec3 dir = Vec3{1, 0, 1}.normalized();
    Quat q = Quat::lookRotation(dir);
    EXPECT_TRUE(nearlyEqual(q * Vec3::forward(), dir));
    EXPECT_TRUE(nearlyEqual(q.inverse() * (q * Vec3{1, 2, 3}), Vec3{1, 2, 3}));
    Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 2, 2});
    EXPECT_TRUE(nearlyEqual(m.inverse().transformPoint(m.transformPoint({4, 5, 6})), {4, 5, 6}));
    // A zero vector has no direction; normalizing it gives zero instead of dividing by its length.
    EXPECT_TRUE(nearlyEqual(Vec3{}.normalized(), Vec3{}));
}
