/*
 * Checks a JSON reader that validates fields as they are asked for, mostly through a small loader
 * built like a real one. Text or a file becomes a DataReader, root() gives the top node, and calls
 * on nodes return values or further nodes. These calls give a usable fallback when something is
 * wrong, so the loader runs straight through and its caller asks ok() once at the end. The reader
 * keeps the first problem and ignores later ones, which makes the order in which a loader asks for
 * fields part of what the expected messages check.
 */
#include "platform/core/data_reader.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A loader of the shape the game's content loaders have.
struct Piece {
    // Position in the list of choices given to the reader: N is 0, E 1, S 2 and W 3.
    int heading = 0;
    Vec3 position;
    bool boss = false;
};
struct Level {
    int width = 0;
    float speed = 0;
    std::string title;
    float fov = 0;
    std::vector<Piece> pieces;
};

// Problems stay in the reader and are not returned, so the level means something only once the
// caller has seen r.ok().
Level readLevel(DataReader& r) {
    Level level;
    DataNode root = r.root();
    // Asked before any field is read, so a misspelt name is reported ahead of what it causes. A
    // document with width 8 and a stray field but no pieces is blamed for the stray field, not for
    // the missing array.
    root.rejectUnknownFields({"width", "speed", "title", "camera", "pieces"});
    level.width = root.requiredInt("width", 1, 64);
    level.speed = root.optionalFloat("speed", 1.0f, 0.0f, 100.0f);
    level.title = root.optionalString("title", "untitled");
    DataNode camera = root.optionalObject("camera");
    // The camera may be left out, which gives 60, but one that is given must have its fov.
    level.fov = camera.present() ? camera.requiredFloat("fov", 10, 120) : 60.0f;
    // The limit of 4 applies to the array as a whole, before any item is read. The loop ends by
    // itself once the reader has failed, so the body needs no check.
    for (DataNode p : root.requiredArray("pieces", 4)) {
        p.rejectUnknownFields({"heading", "position", "boss"});
        Piece piece;
        piece.heading = p.requiredChoice("heading", {"N", "E", "S", "W"});
        piece.position = p.requiredVec3("position");
        piece.boss = p.optionalBool("boss", false);
        // An item that failed is still added, with fallback values in it; only r.ok() tells the
        // caller so.
        level.pieces.push_back(piece);
    }
    return level;
}

TEST(DataReader, ReadsAValidDocument) {
    auto r = DataReader::fromText(R"({
        "width": 8, "title": "Yard", "camera": {"fov": 75.5},
        "pieces": [{"heading": "W", "position": [1, 2.5, -3], "boss": true}, {"heading": "N", "position": [0, 0, 0]}]
    })", "level.json");
    Level level = readLevel(r);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(level.width, 8);
    EXPECT_EQ(level.speed, 1.0f); // optional, left out
    EXPECT_EQ(level.title, "Yard");
    EXPECT_EQ(level.fov, 75.5f);
    ASSERT_EQ(level.pieces.size(), 2u);
    EXPECT_EQ(level.pieces[0].heading, 3);
    EXPECT_EQ(level.pieces[0].position, (Vec3{1, 2.5f, -3}));
    EXPECT_TRUE(level.pieces[0].boss);
    EXPECT_FALSE(level.pieces[1].boss);
}

struct BadDocument {
    std::string text;
    std::string error;
};

TEST(DataReader, FirstProblemNamesFileFieldAndProblem) {
    // A valid item for building lists in which just one thing is wrong: five of them exceed the
    // limit of 4, and two in front of a bad one move the error to pieces[2].
    const std::string piece = R"({"heading": "N", "position": [0, 0, 0]})";
    // Many of these documents have more than one fault. The one with width "8" also lacks pieces,
    // yet only the width is reported, as the loader asks for it first.
    const BadDocument cases[] = {
        {"{\"width\": 8,, }", "level.json: line 1, column 13: expected a member name in double quotes after ',', found ','"},
        {"[1]", "level.json: top level: expected an object, found an array"},
        {R"({"pieces": []})", "level.json: field 'width': required field is missing"},
        {R"({"width": "8"})", "level.json: field 'width': expected an integer from 1 to 64, found a string"},
        {R"({"width": 1.5})", "level.json: field 'width': expected an integer from 1 to 64, found 1.5"},
        {R"({"width": 65})", "level.json: field 'width': expected an integer from 1 to 64, found 65"},
        {R"({"width": 0})", "level.json: field 'width': expected an integer from 1 to 64, found 0"},
        {R"({"width": 8, "speed": 250})", "level.json: field 'speed': expected a number from 0 to 100, found 250"},
        {R"({"width": 8, "speed": "fast"})", "level.json: field 'speed': expected a number from 0 to 100, found a string"},
        {R"({"width": 8, "camera": 3})", "level.json: field 'camera': expected an object, found a number"},
        {R"({"width": 8, "camera": {}})", "level.json: field 'camera.fov': required field is missing"},
        {R"({"width": 8, "title": null})", "level.json: field 'title': expected a string, found null"},
        {R"({"width": 8, "pieces": {}})", "level.json: field 'pieces': expected an array, found an object"},
        {R"({"width": 8, "pieces": [)" + piece + "," + piece + "," + piece + "," + piece + "," + piece + "]}",
         "level.json: field 'pieces': expected at most 4 items, found 5"},
        {R"({"width": 8, "pieces": [)" + piece + "," + piece + R"(, {"heading": "Q", "position": [0, 0, 0]}]})",
         "level.json: field 'pieces[2].heading': expected one of N, E, S, W, found \"Q\""},
        {R"({"width": 8, "pieces": [{"heading": 1}]})",
         "level.json: field 'pieces[0].heading': expected one of N, E, S, W, found a number"},
        {R"({"width": 8, "pieces": [{"heading": "N", "position": [1, 2]}]})",
         "level.json: field 'pieces[0].position': expected an array of 3 numbers, found 2 items"},
        {R"({"width": 8, "pieces": [{"heading": "N", "position": [1, "2", 3]}]})",
         "level.json: field 'pieces[0].position[1]': expected a number, found a string"},
        {R"({"width": 8, "pieces": [{"heading": "N", "position": [1, 1e39, 3]}]})",
         "level.json: field 'pieces[0].position[1]': expected a number that fits a float, found 1e+39"},
        {R"({"width": 8, "pieces": [{"heading": "N", "position": [0, 0, 0], "boss": "yes"}]})",
         "level.json: field 'pieces[0].boss': expected true or false, found a string"},
        {R"({"width": 8, "pieces": [{"heading": "N", "hedaing": "E"}]})",
         "level.json: field 'pieces[0].hedaing': unknown field (known fields: heading, position, boss)"},
        {R"({"width": 8, "a\nb": 1})",
         "level.json: field '[\"a\\nb\"]': unknown field (known fields: width, speed, title, camera, pieces)"},
    };
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = DataReader::fromText(c.text, "level.json");
        // The loader runs even on text that did not parse, so this also shows that it gets to its
        // end on a reader that failed from the start.
        Level level = readLevel(r);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), c.error);
        // Whatever failed, ranged values stay in their range.
        EXPECT_GE(level.width, 1);
        EXPECT_LE(level.width, 64);
    }
}

TEST(DataReader, IntegersAndFloatsAtTheirLimits) {
    auto r = DataReader::fromText(R"({"i": 2147483647, "n": -2147483648, "big": 3e10, "e": 1e2, "f": 3.4e38})", "n.json");
    DataNode root = r.root();
    EXPECT_EQ(root.requiredInt("i"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(root.requiredInt("n"), -2147483647 - 1);
    EXPECT_EQ(root.requiredInt("e"), 100); // a whole number in any notation
    EXPECT_EQ(root.requiredFloat("f"), 3.4e38f);
    EXPECT_TRUE(r.ok()) << r.error();
    // Has to come after the other reads: it fails the reader, and from then on they would return
    // fallbacks instead of their values.
    EXPECT_EQ(root.requiredInt("big"), 0);
    EXPECT_EQ(r.error(), "n.json: field 'big': expected an integer that fits 32 bits, found 3e+10");
}

TEST(DataReader, FailedReaderKeepsFirstErrorAndStops) {
    auto r = DataReader::fromText(R"({"width": 99, "speed": 5, "pieces": [
        {"heading": "N", "position": [0, 0, 0]}, {"heading": "X"}, {"heading": "E"}, {"heading": "S"}]})",
                                  "level.json");
    DataNode root = r.root();
    // The default of 0 lies below the range, so it is raised to the lower limit of 10.
    EXPECT_EQ(root.requiredInt("width", 10, 64), 10); // default clamped into the range
    const std::string first = r.error();
    EXPECT_EQ(first, "level.json: field 'width': expected an integer from 10 to 64, found 99");
    // The document has a valid speed of 5, but a failed reader no longer looks at it and gives the
    // default. The missing string and the array of pieces below are treated alike: empty results
    // and no new error.
    EXPECT_EQ(root.optionalFloat("speed", 2.0f), 2.0f);
    EXPECT_EQ(root.requiredString("missing"), "");
    EXPECT_TRUE(root.requiredArray("pieces", 10).empty());
    root.fail("something else");
    EXPECT_EQ(r.error(), first);

    // A loop over items ends at the first bad one.
    auto r2 = DataReader::fromText(R"({"pieces": [{"heading": "N"}, {"heading": "X"}, {"heading": "E"}]})", "l.json");
    int visited = 0;
    for (DataNode p : r2.root().requiredArray("pieces", 10)) {
        // Counted before the check, so the bad second item is included and the third is never
        // reached.
        ++visited;
        p.requiredChoice("heading", {"N", "E"});
    }
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(r2.error(), "l.json: field 'pieces[1].heading': expected one of N, E, found \"X\"");
}

TEST(DataReader, LoaderChecksAndWarnings) {
    auto r = DataReader::fromText(R"({"width": 8, "colour": "red", "pieces": [{"heading": "N"}, {"heading": "N"}]})", "l.json");
    log::Capture capture;
    // Unlike rejectUnknownFields, this only logs the name and leaves the reader ok, so reading can
    // go on.
    r.root().warnUnknownFields({"width", "pieces"});
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(capture.contains("l.json: field 'colour': unknown field (known fields: width, pieces)"));
    DataList pieces = r.root().requiredArray("pieces", 4);
    // Both calls return 0 for N. A loader can compare items like this and report its own finding;
    // the node puts the file and the path of the field in front of the message.
    if (pieces[1].requiredChoice("heading", {"N"}) == pieces[0].requiredChoice("heading", {"N"})) {
        pieces[1].fail("points the same way as pieces[0]");
    }
    EXPECT_EQ(r.error(), "l.json: field 'pieces[1]': points the same way as pieces[0]");
}

TEST(DataReader, FileErrorsNameTheFile) {
    std::string path = std::string(::testing::TempDir()) + "/hx_no_such_level.json";
    auto r = DataReader::fromFile(path);
    EXPECT_EQ(r.error(), path + ": file not found");
    // A reader without a file still hands out a root. The width falls back to 0 raised to 1, and
    // the error goes on naming the file, not the field.
    EXPECT_EQ(r.root().requiredInt("width", 1, 64), 1);
    EXPECT_EQ(r.error(), path + ": file not found");
}

} // namespace
