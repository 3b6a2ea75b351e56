// The kept first component of an object reads as a fresh lookup would: the same one while it lives, the
// next once it is destroyed (within the frame too), and that of another object when asked about one.
#include "platform/core/world.h"
#include "support/game_fixture.h"
#include "swipe/first_component.h"

namespace {

class Mark : public engine::Component {
    HX_COMPONENT(Mark)
public:
    int n = 0;
};

using FirstComponentTest = support::GameTest;

TEST_F(FirstComponentTest, ReadsAsAFreshLookupWould) {
    engine::World& world = engine.world();
    engine::Object& a = world.createObject("a");
    engine::Object& b = world.createObject("b");
    Game::FirstComponent<Mark> first;
    EXPECT_EQ(first.of(a), nullptr);
    Mark& one = a.addComponent<Mark>();
    EXPECT_EQ(first.of(a), &one) << "added after a miss";
    Mark& two = a.addComponent<Mark>();
    EXPECT_EQ(first.of(a), &one) << "a later one stays behind";
    Mark& other = b.addComponent<Mark>();
    EXPECT_EQ(first.of(b), &other);
    EXPECT_EQ(first.of(a), &one);
    world.destroy(one);
    EXPECT_EQ(first.of(a), &two) << "destroyed this frame";
    frames(1);
    EXPECT_EQ(first.of(a), &two);
    world.destroy(a);
    frames(1);
    EXPECT_EQ(first.of(b), &other);
}

} // namespace

namespace {

// Answers kept for several objects follow additions, destructions and objects that had none.
TEST_F(FirstComponentTest, AnswersForOtherObjectsFollowTheirComponents) {
    engine::World& world = engine.world();
    engine::Object& a = world.createObject("a");
    engine::Object& b = world.createObject("b");
    Game::FirstComponentOfOthers<Mark, 2> first;
    EXPECT_EQ(first.of(a), nullptr);
    EXPECT_EQ(first.of(a), nullptr) << "kept: none";
    Mark& one = a.addComponent<Mark>();
    EXPECT_EQ(first.of(a), &one) << "added since";
    Mark& two = a.addComponent<Mark>();
    EXPECT_EQ(first.of(b), nullptr);
    EXPECT_EQ(first.of(a), &one);
    world.destroy(one);
    EXPECT_EQ(first.of(a), &two) << "destroyed this frame";
    frames(1);
    EXPECT_EQ(first.of(a), &two);
    engine::Object& c = world.createObject("c");
    Mark& three = c.addComponent<Mark>();
    EXPECT_EQ(first.of(c), &three) << "more objects than answers kept";
    EXPECT_EQ(first.of(b), nullptr);
    EXPECT_EQ(first.of(a), &two);
    world.destroy(a);
    frames(1);
    EXPECT_EQ(first.of(c), &three);
}

} // namespace
