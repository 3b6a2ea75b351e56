// The tap level format: what the loader accepts, the one message it gives for what it refuses, the
// writer reading back equal, the shipped files, and the numbers the rules derive from a level.
#include "levels/tap/level.h"
#include "levels/tap/rules.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace content;

// Wraps plane objects in an otherwise valid 4 by 5 level, so a case spells out only what it tests.
// The text in rest goes in after the closing bracket of the planes and must therefore begin with a
// comma.
std::string level(const std::string& planes, const std::string& rest = "") {
    return R"({"format": 1, "columns": 4, "rows": 5, "moves": 5, "planes": [)" + planes + "]" + rest + "}";
}

TEST(TapLevelFormat, ReadsEveryField) {
    const TapLevelLoad load = parseTapLevel(
        level(R"({"column": 0, "row": 0, "heading": "N", "turn": 3, "closeUturn": true},
                 {"column": 2, "row": 1, "heading": "W"})",
              R"(, "markers": [{"column": 0, "row": 3}],
                 "pedestrians": [{"from": {"column": 3, "row": 0}, "to": {"column": 3, "row": 4}, "speed": 1.5}])"),
        "level_000.json");
    // Fatal, because the level is read through the optional on the next line.
    ASSERT_TRUE(load.ok()) << load.error;
    const TapLevel& l = *load.level;
    EXPECT_EQ(l.columns, 4);
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.moves, 5);
    ASSERT_EQ(l.planes.size(), 2u);
    EXPECT_EQ(l.planes[0], (TapPlane{{0, 0}, TapHeading::North, 3, true}));
    EXPECT_EQ(l.planes[1], (TapPlane{{2, 1}, TapHeading::West, 0, false})); // turn and closeUturn default
    EXPECT_EQ(l.markers, (std::vector<TapCell>{{0, 3}}));
    ASSERT_EQ(l.pedestrians.size(), 1u);
    EXPECT_FLOAT_EQ(l.pedestrians[0].speed, 1.5f);
    // A walk includes both of its end cells, so rows 0 to 4 make five.
    EXPECT_EQ(tapPedestrianCells(l.pedestrians[0]).size(), 5u);

    // The round trip compares whole levels, so a field that the writer drops or the reader changes
    // shows up here. Plane 1, which left out two fields, checks that defaults survive it as well.
    const TapLevelLoad again = parseTapLevel(writeTapLevel(l), "again.json");
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(*again.level, l);
}

TEST(TapLevelFormat, RefusesBadFilesWithOneMessageNamingFileAndField) {
    const std::string plane = R"({"column": 1, "row": 1, "heading": "N"})";
    // Each text is wrong in one chosen way, and the message is the part of the error that must
    // name it. The case with 9 columns also has no planes, yet columns must be named. In a clash
    // the blame falls on planes before pedestrians but after markers: a plane on a marker is at
    // fault, while a walk through a plane's stand is the pedestrian's fault. That walk runs from
    // (0, 1) to (2, 1), so cells between its ends count too.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "level_004.json: "},
        {level(plane, R"(, "wind": 3)"), "'wind'"},
        {R"({"format": 2, "columns": 4, "rows": 5, "moves": 5, "planes": [{"column": 1, "row": 1, "heading": "N"}]})",
         "format 2 is not known"},
        {R"({"format": 1, "columns": 9, "rows": 5, "moves": 5, "planes": []})", "columns"},
        {R"({"format": 1, "columns": 4, "rows": 5, "moves": 0, "planes": []})", "moves"},
        {level(""), "field 'planes': is empty"},
        {level(R"({"column": 1, "row": 1, "heading": "Q"})"), "planes[0].heading"},
        {level(R"({"column": 1, "row": 1, "heading": "N", "turn": 5})"), "planes[0].turn"},
        {level(R"({"column": 4, "row": 1, "heading": "N"})"), "planes[0].column"},
        {level(plane + "," + plane), "field 'planes[1]': covers cell (1, 1), already taken by planes[0]"},
        {level(plane, R"(, "markers": [{"column": 1, "row": 1}])"),
         "field 'planes[0]': covers cell (1, 1), already taken by markers[0]"},
        {level(plane, R"(, "pedestrians": [{"from": {"column": 0, "row": 1}, "to": {"column": 2, "row": 1}}])"),
         "field 'pedestrians[0]': covers cell (1, 1), already taken by planes[0]"},
        {level(plane, R"(, "pedestrians": [{"from": {"column": 0, "row": 0}, "to": {"column": 2, "row": 2}}])"),
         "not along one row or column"},
        {level(plane, R"(, "pedestrians": [{"from": {"column": 0, "row": 0}, "to": {"column": 0, "row": 2}, "speed": 9}])"),
         "pedestrians[0].speed"},
    };
    for (const Case& c : cases) {
        const TapLevelLoad load = parseTapLevel(c.text, "level_004.json");
        EXPECT_FALSE(load.ok()) << c.text;
        // The name passed to the parser must lead every message, even for an empty text where no
        // field can be named.
        EXPECT_TRUE(load.error.starts_with("level_004.json: ")) << load.error;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << "wanted '" << c.message << "' in: " << load.error;
    }
}

TEST(TapLevelFormat, PedestriansMayWalkOverMarkers) {
    // The walk covers (0, 2) to (2, 2) and so passes the marker at (1, 2). The same overlap with a
    // plane's stand is refused. The plane at (3, 3) is there only because a level without planes
    // doesn't load.
    const TapLevelLoad load = parseTapLevel(
        level(R"({"column": 3, "row": 3, "heading": "N"})",
              R"(, "markers": [{"column": 1, "row": 2}],
                 "pedestrians": [{"from": {"column": 0, "row": 2}, "to": {"column": 2, "row": 2}}])"),
        "level_000.json");
    EXPECT_TRUE(load.ok()) << load.error;
}

TEST(TapLevelFormat, ShippedLevelsLoadAndTheFirstEightAreThere) {
    const std::filesystem::path dir = std::filesystem::path(HX_SOURCE_ASSETS) / "levels/tap";
    int count = 0;
    // Files are taken by number from 0 until one is missing, so a gap ends the count and levels
    // after it are not read. A gap among the first eight therefore fails the check at the end.
    while (std::filesystem::is_regular_file(dir / tapLevelFileName(count))) {
        const TapLevelLoad load = loadTapLevelFile((dir / tapLevelFileName(count)).string());
        // Not fatal, so one run reports every file that doesn't load.
        EXPECT_TRUE(load.ok()) << load.error;
        ++count;
    }
    EXPECT_GE(count, 8);
}

TEST(TapLevelRules, MovesCarryAPlaneOffTheFieldAndTurnsLandOnTheMarker) {
    TapLevel l;
    l.columns = 5;
    l.rows = 7;
    // From the farthest cell to beyond the border on the far side, with room to spare.
    const float farthest = float(l.rows) * tap_rules::kCellSize + tap_rules::kBorderGap + tap_rules::kBorderThickness;
    EXPECT_GT(tap_rules::planeDistance(l), farthest);
    // The time must follow from the distance, so planes taxi at one speed whatever the size of the
    // field.
    EXPECT_FLOAT_EQ(tap_rules::planeDistance(l) / tap_rules::planeSeconds(l), tap_rules::kTaxiSpeed);
    // The nose meets the marker with the centre this far before it; the turn's advance covers exactly that.
    EXPECT_FLOAT_EQ(tap_rules::kDistanceForTurn, tap_rules::kPlaneLength / 2 + tap_rules::kMarkerSize / 2);
    // Cell (2, 3) is the middle of 5 columns and 7 rows, so it lies at the origin. Columns run
    // along x and rows along z, 4 units a cell: (0, 0) is two columns and three rows away, which
    // gives -8 and -12.
    EXPECT_EQ(tap_rules::cellCentre(l, {2, 3}), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(tap_rules::cellCentre(l, {0, 0}), (engine::Vec3{-8, 0, -12}));
}

} // namespace
