// The render frame taken from the world: instances follow their objects and meshes from frame to frame
// though their matrices are kept, what lies outside the view is left out (its shadow is not), and
// shadows follow the meshes below them.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/frame_collector.h"

#include <gtest/gtest.h>

using namespace engine;
using render::Primitive;

namespace {

struct Collector : ::testing::Test {
    Engine engine;
    World& world = engine.world();
    render::RenderFrame frame;

    Collector() {
        // At 10 above the origin, looking down.
        Object& eye = world.createObject("camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 10, 0});
        eye.transform().setEulerAngles({90, 0, 0});
        eye.addComponent<Camera>();
    }
    void collect() { render::collectFrame(engine, engine.screenSize(), frame); }
    MeshRenderer& mesh(const std::string& name, PrimitiveShape shape, Vec3 at, Transform* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(Mesh::primitive(shape), Material{});
    }
    const std::vector<render::MeshInstance>& boxes() { return frame.batch(Primitive::Box, false); }
    static Vec3 origin(const render::MeshInstance& i) { return i.model.transformPoint({0, 0, 0}); }
};

} // namespace

TEST_F(Collector, InstancesFollowTheirObjectsParentsAndMeshes) {
    Object& root = world.createObject("root");
    MeshRenderer& box = mesh("box", PrimitiveShape::Box, {1, 0, 0}, &root.transform());
    collect();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(nearlyEqual(origin(boxes()[0]), {1, 0, 0}));
    collect(); // kept matrices, same answer
    EXPECT_TRUE(nearlyEqual(origin(boxes()[0]), {1, 0, 0}));

    root.transform().setPosition({0, 0, 2});
    collect();
    EXPECT_TRUE(nearlyEqual(origin(boxes()[0]), {1, 0, 2}));
    root.transform().setLocalScale({2, 2, 2});
    collect();
    EXPECT_TRUE(nearlyEqual(origin(boxes()[0]), {2, 0, 2}));
    EXPECT_TRUE(nearlyEqual(boxes()[0].model.transformPoint({0.5f, 0, 0}), {3, 0, 2}));

    box.mesh = Mesh::model("pair", {MeshPart{PrimitiveShape::Sphere, {0, 0, 0}, {}, {1, 1, 1}, Color::white()},
                                    MeshPart{PrimitiveShape::Sphere, {0, 1, 0}, {}, {1, 1, 1}, Color::white()}});
    collect();
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(frame.batch(Primitive::Sphere, false).size(), 2u);
    EXPECT_TRUE(nearlyEqual(origin(frame.batch(Primitive::Sphere, false)[1]), {2, 2, 2}));

    box.setEnabled(false);
    collect();
    EXPECT_EQ(frame.instanceCount(), 0u);
}

TEST_F(Collector, WhatLiesOutsideTheViewIsLeftOutButStillCastsItsShadow) {
    mesh("seen", PrimitiveShape::Box, {0, 0, 0});
    MeshRenderer& away = mesh("away", PrimitiveShape::Box, {500, 0, 0});
    away.object().addComponent<render::BlobShadow>();
    // Behind the camera.
    mesh("behind", PrimitiveShape::Box, {0, 20, 0});
    // Centred outside the view (a few units wide at the ground) but reaching into it.
    MeshRenderer& edge = mesh("edge", PrimitiveShape::Box, {0, 0, 0});
    edge.transform().setLocalScale({100, 1, 1});
    edge.transform().setPosition({40, 0, 0});
    collect();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(nearlyEqual(origin(boxes()[0]), {0, 0, 0}));
    EXPECT_TRUE(nearlyEqual(origin(boxes()[1]), {40, 0, 0}));
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].center.x, 500, 1e-3f);

    // Brought into view, it is drawn again.
    away.transform().setPosition({1, 0, 1});
    collect();
    EXPECT_EQ(boxes().size(), 3u);
}

TEST_F(Collector, AShadowFollowsTheMeshesAddedRemovedAndMovedBelowIt) {
    Object& piece = world.createObject("piece");
    piece.addComponent<render::BlobShadow>();
    mesh("hull", PrimitiveShape::Box, {0, 0, 0}, &piece.transform());
    collect();
    ASSERT_EQ(frame.shadows.size(), 1u);
    const float narrow = frame.shadows[0].halfExtent.x;

    MeshRenderer& wing = mesh("wing", PrimitiveShape::Box, {2, 0, 0}, &piece.transform());
    collect();
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].center.x, 1, 1e-4f);
    EXPECT_GT(frame.shadows[0].halfExtent.x, narrow * 2);

    wing.transform().setLocalPosition({0, 0, 0});
    collect();
    EXPECT_NEAR(frame.shadows[0].halfExtent.x, narrow, 1e-4f);

    wing.transform().setLocalPosition({4, 0, 0});
    world.destroy(wing.object());
    collect();
    EXPECT_NEAR(frame.shadows[0].center.x, 0, 1e-4f);
    EXPECT_NEAR(frame.shadows[0].halfExtent.x, narrow, 1e-4f);

    piece.transform().setPosition({3, 0, 0});
    collect();
    EXPECT_NEAR(frame.shadows[0].center.x, 3, 1e-4f);
}

// See-through and pictured parts are drawn after the opaque ones, the farthest first; a wholly
// transparent one is not drawn at all.
TEST_F(Collector, SeeThroughAndPicturedPartsGoFarToNearAfterTheOpaque) {
    mesh("solid", PrimitiveShape::Box, {0, 0, 0});
    mesh("glass", PrimitiveShape::Box, {0, 6, 0}).material.baseColor = Color::hex(0x88ccff, 0.4f);
    mesh("bubble", PrimitiveShape::Quad, {0, 2, 0}).material.texture = "bubble_happy";
    mesh("gone", PrimitiveShape::Sphere, {0, 4, 0}).material.baseColor = Color::hex(0xffffff, 0);
    collect();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(frame.instanceCount(), 1u);
    ASSERT_EQ(frame.blended.size(), 2u);
    EXPECT_EQ(frame.blended[0].texture, "bubble_happy"); // 8 from the camera
    EXPECT_EQ(frame.blended[0].primitive, Primitive::Quad);
    EXPECT_TRUE(frame.blended[1].texture.empty());       // 4 from the camera
    EXPECT_FLOAT_EQ(frame.blended[1].instance.color.a, 0.4f);
    EXPECT_GT(frame.blended[0].distance, frame.blended[1].distance);
}
