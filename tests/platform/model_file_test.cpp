// Models as data: the shipped models load, mirrored parts come in pairs, and bad files name the field.
#include "platform/media/model_file.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

// Walks the models folder itself, so a newly added model is checked without changing the test.
TEST(ModelFile, EveryShippedModelLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HX_SOURCE_ASSETS) + "/models")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        ModelLoad load = loadModelFile(entry.path().string());
        // Stops the test at the first model that fails, since the mesh is read right after.
        ASSERT_TRUE(load.ok()) << load.error;
        EXPECT_EQ(load.mesh->name(), entry.path().stem().string()) << "a model's name is its file's";
        // Standing on the ground, and no taller than a house.
        EXPECT_GT(load.mesh->bounds().min.y, -0.2f) << entry.path();
        EXPECT_LT(load.mesh->bounds().max.y, 9.0f) << entry.path();
    }
    // An empty or wrong folder would let the loop pass without checking anything; the minimum
    // count prevents that.
    EXPECT_GE(count, 20);
}

TEST(ModelFile, MirroredPartsAreReflected) {
    ModelLoad load = parseModel(R"({"name": "m", "parts": [
        {"shape": "box", "position": [0.5, 1, 2], "rotation": [10, 20, 30], "mirror": true, "color": "#FF8000"}]})",
                                "m.json");
    ASSERT_TRUE(load.ok()) << load.error;
    const auto& parts = load.mesh->parts();
    // One part in the file becomes two in the mesh, the original first and its mirror image
    // second.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].position, (Vec3{-0.5f, 1, 2}));
    // Mirroring in x keeps the pitch and reverses the other two angles: 20 becomes 340 and 30
    // becomes 330.
    EXPECT_TRUE(nearlyEqual(parts[1].rotation.eulerAngles(), {10, 340, 330}, 1e-2f));
    EXPECT_EQ(parts[0].color, Color::hex(0xff8000));
}

// Expected messages are fragments searched for in the error, so the wording around them may
// change. An unknown field such as "size" is refused, not ignored.
TEST(ModelFile, BadFilesNameTheFieldAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "m", "parts": [{"shape": "blob", "position": [0, 0, 0]}]})", "parts[0].shape"},
        {R"({"name": "m", "parts": [{"shape": "box", "position": [0, 0, 0], "color": "red"}]})",
         "expected a colour \"#rrggbb\", found \"red\""},
        {R"({"name": "m", "parts": [{"shape": "box", "position": [0, 0]}]})", "parts[0].position"},
        {R"({"name": "m", "parts": [{"shape": "box", "position": [0, 0, 0], "size": 2}]})", "size"},
        {R"({"name": "m", "parts": []})", "at least one part"},
        {R"({"parts": []})", "name"},
    };
    for (const Case& c : cases) {
        ModelLoad load = parseModel(c.text, "bad.json");
        EXPECT_FALSE(load.ok()) << c.text;
        // The name handed to parseModel() appears in each error, which lets a reader find the
        // file.
        EXPECT_NE(load.error.find("bad.json"), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.text << " gave: " << load.error;
    }
}
