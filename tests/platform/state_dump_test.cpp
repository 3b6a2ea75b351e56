// Dumps are JSON that tools can read back: lists of records, references and nested objects included.
#include "platform/backend/headless/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/media/particle_system.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(StateDump, ObjectsDumpAsValidJsonWithRecordListsAndReferences) {
    Engine e;
    // The quotes in the name have to be escaped in the dump and come back unchanged when it is
    // parsed, which the check on the name below shows.
    Object& root = e.world().createObject("Level \"1\"");
    Object& child = e.world().createObject("Burst", &root.transform());
    ParticleSystem& p = child.addComponent<ParticleSystem>();
    p.bursts = {{0.0f, 16}, {0.5f, 4}};

    json::ParseResult parsed = json::parse(dumpObject(root));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const json::Value* children = parsed.value->find("children");
    ASSERT_TRUE(children && children->asArray().size() == 1);
    const json::Value& component = children->asArray()[0].find("components")->asArray()[0];
    const json::Value& bursts = *component.find("fields")->find("bursts");
    // Checked before the second burst is read, which must keep its place: {0.5, 4} was given last,
    // so its count of 4 is at index 1.
    ASSERT_EQ(bursts.asArray().size(), 2u);
    EXPECT_EQ(bursts.asArray()[1].find("count")->asNumber(), 4);
    EXPECT_EQ(parsed.value->find("name")->asString(), "Level \"1\"");

    // The dump of the whole engine need only parse.
    json::ParseResult tree = json::parse(dumpTree(e));
    EXPECT_TRUE(tree.ok()) << tree.error;
}
