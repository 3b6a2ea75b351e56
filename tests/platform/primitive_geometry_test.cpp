// The primitives' triangles: inside the unit cube and touching its faces, facing outward, with
// smooth normals that agree with their faces.
#include "platform/render/primitive_geometry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using namespace engine::render;

TEST(PrimitiveGeometry, ShapesFillTheUnitCubeAndFaceOutward) {
    struct Case {
        const char* name;
        Geometry geometry;
        bool flat; // plane and quad have no inside
        Vec3 expectedMin, expectedMax;
    };
    const Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
    std::vector<Case> cases = {
        {"box", boxGeometry(), false, lo, hi},
        {"sphere", sphereGeometry(false), false, lo, hi},
        {"smooth sphere", sphereGeometry(true), false, lo, hi},
        {"cylinder", cylinderGeometry(true), false, lo, hi},
        {"cone", coneGeometry(false), false, lo, hi},
        {"capsule", capsuleGeometry(true), false, lo, hi},
        {"plane", planeGeometry(), true, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"quad", quadGeometry(), true, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.geometry.empty());
        ASSERT_EQ(c.geometry.size() % 3, 0u);
        Vec3 mn{1, 1, 1}, mx{-1, -1, -1};
        for (size_t i = 0; i < c.geometry.size(); i += 3) {
            Vec3 a = c.geometry[i].position, b = c.geometry[i + 1].position, d = c.geometry[i + 2].position;
            Vec3 face = cross(b - a, d - a);
            ASSERT_GT(face.length(), 1e-7f) << "degenerate triangle " << i / 3;
            Vec3 centroid = (a + b + d) / 3.0f;
            if (!c.flat) {
                EXPECT_GT(dot(face, centroid), 0) << "triangle " << i / 3 << " faces inward";
            }
            for (int k = 0; k < 3; ++k) {
                const GeometryVertex& v = c.geometry[i + size_t(k)];
                EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
                EXPECT_GT(dot(v.normal, face.normalized()), 0.2f) << "normal at triangle " << i / 3;
                mn = minVec(mn, v.position);
                mx = maxVec(mx, v.position);
            }
        }
        EXPECT_TRUE(nearlyEqual(mn, c.expectedMin, 1e-3f)) << mn.x << " " << mn.y << " " << mn.z;
        EXPECT_TRUE(nearlyEqual(mx, c.expectedMax, 1e-3f)) << mx.x << " " << mx.y << " " << mx.z;
    }
    // The plane faces up and the quad towards -Z.
    EXPECT_GT(planeGeometry()[0].normal.y, 0.99f);
    EXPECT_LT(quadGeometry()[0].normal.z, -0.99f);
}

// Shared corners must give back every triangle as it was, corner for corner, and share what a smooth
// surface has in common (its rings) as well as what a faceted one has (the corners of each face).
TEST(PrimitiveGeometry, SharedCornersRebuildTheSameTriangles) {
    const std::vector<std::pair<const char*, Geometry>> shapes = {
        {"box", boxGeometry()},           {"sphere", sphereGeometry(false)},
        {"smooth sphere", sphereGeometry(true)}, {"smooth capsule", capsuleGeometry(true)},
        {"cone", coneGeometry(false)},    {"quad", quadGeometry()},
    };
    for (const auto& [name, triangles] : shapes) {
        SCOPED_TRACE(name);
        const IndexedGeometry shared = shareCorners(triangles);
        ASSERT_EQ(shared.indices.size(), triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(shared.indices[i], shared.vertices.size());
            const GeometryVertex& v = shared.vertices[shared.indices[i]];
            EXPECT_EQ(std::memcmp(&v, &triangles[i], sizeof v), 0) << "corner " << i;
        }
        EXPECT_LT(shared.vertices.size(), triangles.size());
    }
    // A smooth sphere's rings are shared by the bands above and below: far fewer corners than a third.
    EXPECT_LT(shareCorners(sphereGeometry(true)).vertices.size(), sphereGeometry(true).size() / 3);
    // A faceted box: four corners a face, its two halves sharing the face's normal.
    EXPECT_EQ(shareCorners(boxGeometry()).vertices.size(), 24u);
}

// Faceted shapes lit from each triangle's last corner: every triangle comes back with its corners in
// the same turn (same winding), its last corner carrying its normal, over far fewer corners.
TEST(PrimitiveGeometry, CornersLitByTheLastKeepEveryTriangleAndItsNormal) {
    const std::vector<std::pair<const char*, Geometry>> shapes = {
        {"box", boxGeometry()},         {"sphere", sphereGeometry(false)},   {"cylinder", cylinderGeometry(false)},
        {"cone", coneGeometry(false)},  {"capsule", capsuleGeometry(false)}, {"plane", planeGeometry()},
    };
    auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& [name, triangles] : shapes) {
        SCOPED_TRACE(name);
        const IndexedGeometry lit = shareCornersLitByLast(triangles);
        ASSERT_EQ(lit.indices.size(), triangles.size());
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const GeometryVertex* want = &triangles[t];
            const Vec3 got[3] = {lit.vertices.at(lit.indices[t]).position, lit.vertices.at(lit.indices[t + 1]).position,
                                 lit.vertices.at(lit.indices[t + 2]).position};
            bool turned = false;
            for (int k = 0; k < 3; ++k)
                turned = turned || (same(got[0], want[k].position) && same(got[1], want[(k + 1) % 3].position) &&
                                    same(got[2], want[(k + 2) % 3].position));
            EXPECT_TRUE(turned) << "triangle " << t / 3 << " lost its corners or its winding";
            EXPECT_TRUE(same(lit.vertices[lit.indices[t + 2]].normal, want[0].normal)) << "triangle " << t / 3;
        }
        if (triangles.size() > 6) {
            EXPECT_LT(lit.vertices.size() * 2, shareCorners(triangles).vertices.size());
        }
    }
    // A box: its eight corners, and a few more where three faces would want the same one.
    EXPECT_LE(shareCornersLitByLast(boxGeometry()).vertices.size(), 12u);
}
