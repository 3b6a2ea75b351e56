// Meshes and their bounds, and the explosion that breaks one object into flying pieces.
#include "platform/core/engine.h"
#include "platform/media/mesh_explosion.h"
#include "platform/media/mesh_renderer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// A plane-like model: a long red body and a white wing across it, 0.5 above the origin.
MeshPtr planeModel() {
    MeshPart body;
    body.shape = PrimitiveShape::Capsule;
    body.scale = {0.5f, 0.5f, 3};
    body.position = {0, 0.5f, 0};
    body.color = Color(1, 0, 0);
    // The colour stays at its default, white, so the wing's pieces take the paint's colour
    // unchanged.
    MeshPart wing;
    wing.shape = PrimitiveShape::Box;
    wing.scale = {4, 0.1f, 0.5f};
    wing.position = {0, 0.5f, 0};
    return Mesh::model("plane", {body, wing});
}

// Holds a world in which each test places a model, explodes it and looks for the pieces as
// ordinary components.
struct Explosion : ::testing::Test {
    Engine engine;
    World& world = engine.world();

    Object& piece(const Vec3& at) {
        Object& o = world.createObject("Car");
        o.transform().setPosition(at);
        Material paint;
        // The paint multiplies the part's colour: red (1, 0, 0) times (0.5, 0.5, 1) gives (0.5, 0,
        // 0).
        paint.baseColor = Color(0.5f, 0.5f, 1);
        o.addComponent<MeshRenderer>(planeModel(), paint);
        return o;
    }
    // Asks the world anew each time. Pointers from an earlier call must not be used once the
    // pieces' lifetime is over.
    std::vector<ExplosionFragment*> fragments() { return world.findObjectsOfType<ExplosionFragment>(); }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

} // namespace

TEST(Mesh, BoundsCoverEveryPartInItsPlacement) {
    MeshPtr plane = planeModel();
    // The wing sets the width, 4 across, and the body sets the rest: 0.5 high around y = 0.5 gives
    // 0.25 to 0.75, and 3 long gives 1.5 either way.
    EXPECT_TRUE(nearlyEqual(plane->bounds().min, {-2, 0.25f, -1.5f}));
    EXPECT_TRUE(nearlyEqual(plane->bounds().max, {2, 0.75f, 1.5f}));
    MeshPart turned;
    turned.rotation = Quat::euler(0, 90, 0);
    turned.scale = {2, 1, 1};
    // A quarter turn about the vertical axis swaps width and depth, so a box of 2 by 1 by 1
    // measures 1 by 1 by 2.
    EXPECT_TRUE(nearlyEqual(Mesh::model("turned", {turned})->bounds().size(), {1, 1, 2}));
    // A plane has no thickness, so a height of zero is valid in bounds.
    EXPECT_TRUE(nearlyEqual(Mesh::primitive(PrimitiveShape::Plane)->bounds().size(), {1, 0, 1}));
    for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Cone, PrimitiveShape::Quad})
        EXPECT_EQ(parseShape(shapeName(s)), s);
    EXPECT_EQ(parseShape("teapot"), std::nullopt);
}

TEST_F(Explosion, PiecesInTheObjectsColoursFlyOutAndAreAllGoneAfterTheirLifetime) {
    // Placed away from the origin, so pieces that ignored the object's position would fail the
    // checks below.
    Object& car = piece({10, 0, 0});
    MeshExplosion& exploder = world.createObject("Exploder").addComponent<MeshExplosion>();
    exploder.settings.fragmentsPerPart = 5;
    exploder.settings.lifetime = 2;

    // Two parts with five fragments each.
    EXPECT_EQ(exploder.explode(&car), 10);
    EXPECT_FALSE(car.getComponent<MeshRenderer>()->visible()) << "the original is hidden";
    EXPECT_TRUE(car.alive()) << "removing it is the caller's business";
    std::vector<ExplosionFragment*> pieces = fragments();
    ASSERT_EQ(pieces.size(), 10u);
    int red = 0;
    for (ExplosionFragment* f : pieces) {
        // The mixed colour is in the fragment's material, so it can be read without looking into
        // the mesh.
        Color c = f->object().getComponent<MeshRenderer>()->material.baseColor;
        EXPECT_TRUE(c == Color(0.5f, 0, 0) || c == Color(0.5f, 0.5f, 1)) << "part colour times paint";
        red += c == Color(0.5f, 0, 0);
    }
    EXPECT_EQ(red, 5);

    std::vector<Vec3> before;
    for (ExplosionFragment* f : pieces)
        before.push_back(f->transform().position());
    frames(3);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Vec3 moved = pieces[i]->transform().position() - before[i];
        // The centre is that of the model, whose parts sit 0.5 above the car's own position.
        Vec3 out = before[i] - Vec3{10, 0.5f, 0};
        EXPECT_GT(moved.length(), 0.1f);
        // Height is left out, as pieces also move up and down. The small negative margin allows
        // for rounding when a piece starts almost on the centre.
        EXPECT_GT(moved.x * out.x + moved.z * out.z, -1e-4f) << "away from the centre";
        EXPECT_GE(pieces[i]->transform().position().y, 0.0f) << "they rest on the object's floor";
    }
    // The first explosion hid the renderer, and hidden meshes are skipped, so a second call on the
    // same object is harmless and yields nothing.
    EXPECT_EQ(exploder.explode(&car), 0) << "nothing shown is left to break";
    // With the three frames before, 21 frames of 0.1 s pass the lifetime of 2 s. The pointers in
    // pieces are not used after this.
    frames(18); // 2.1 s
    EXPECT_TRUE(fragments().empty());
    // The fragments' objects are gone as well, not just their components.
    EXPECT_EQ(world.objectCount(), 2u) << "only the car and the exploder are left";
}

TEST_F(Explosion, AbsentOrEmptyTargetsThrowNothingAndTheCountIsCapped) {
    MeshExplosion& exploder = world.createObject("Exploder").addComponent<MeshExplosion>();
    Object& gone = piece({});
    // The reference reads as empty after the destroy, so a caller may pass a target that has
    // already gone.
    ObjectRef ref = &gone;
    world.destroy(gone);
    EXPECT_EQ(exploder.explode(ref), 0);
    EXPECT_EQ(exploder.explode(&world.createObject("empty")), 0);

    Object& parent = world.createObject("Parent");
    Object& child = piece({});
    child.transform().setParent(&parent.transform());
    exploder.settings.maxFragments = 7;
    // The cap is on the whole explosion, not on each part: the model has two parts and the total
    // is still 7.
    EXPECT_EQ(exploder.explode(&parent), 7) << "meshes below the object break too";
    EXPECT_EQ(fragments().size(), 7u);
}

TEST_F(Explosion, SameSeedSamePieces) {
    auto run = [](uint64_t seed) {
        // Each run has an engine of its own, so the seed is the one thing that differs between
        // runs.
        Engine e(Engine::Options{seed});
        Object& car = e.world().createObject("Car");
        car.addComponent<MeshRenderer>(planeModel(), Material{});
        explodeObject(car, ExplosionSettings{});
        for (int i = 0; i < 10; ++i)
            e.frame(1.0f / 30.0f);
        std::vector<Vec3> out;
        for (ExplosionFragment* f : e.world().findObjectsOfType<ExplosionFragment>())
            out.push_back(f->transform().position());
        return out;
    };
    std::vector<Vec3> first = run(3);
    // Default settings give 12 pieces for the two parts, and all are still alive after a third of
    // a second.
    EXPECT_EQ(first.size(), 12u);
    // Positions are compared element by element with ==, so both the motion and the order in which
    // fragments are found must repeat.
    EXPECT_EQ(first, run(3));
    // Without this, a seed that was ignored would pass the test.
    EXPECT_NE(first, run(4));
}
