/*
 * Checks how a swipe level travels between text and memory, which levels are refused, and where
 * cells lie in the world. The parser returns either a level or an error that names the file, the
 * field and the problem. One good text, kGood, is read in full and then serves as the base for the
 * bad ones, each spoiled by a single replacement so that the error can be traced to it. Levels
 * built in code are used to test the writer and, at the end, the check that looks at where pieces
 * can drive.
 */
#include "levels/swipe/level.h"
#include "levels/swipe/level_check.h"

#include "swipe_fixtures.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

// The error cases depend on this layout. A piece is given by its tail and extends the way it
// heads, north being towards higher rows: the first covers (0,0) and (0,1), the second (3,4),
// (2,4) and (1,4). Moving anything here changes the cells named in the expected messages.
const char* kGood = R"({
  "format": 1, "columns": 4, "rows": 5,
  "pieces": [{"column": 0, "row": 0, "heading": "N", "length": 2},
             {"column": 3, "row": 4, "heading": "W", "length": 3}],
  "obstacles": [{"column": 2, "row": 2}],
  "hurdles": [{"column": 1, "row": 2}],
  "pedestrians": [{"from": {"column": 3, "row": 0}, "to": {"column": 3, "row": 2}, "speed": 1.5}],
  "zones": [{"kind": "win", "column": 0, "row": 1}, {"kind": "stop", "column": 1, "row": 0},
            {"kind": "fail", "column": 2, "row": 0}]
})";

// kGood with one piece of text replaced.
std::string with(const std::string& from, const std::string& to) {
    // Replaces the first match only, so a text that occurs twice changes its earlier place:
    // "length": 2} is that of pieces[0]. If the text is not found the test fails here, rather than
    // going on to parse an unspoiled level unnoticed.
    std::string text = kGood;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(SwipeLevelLoader, ReadsAllFields) {
    const SwipeLevelLoad load = parseSwipeLevel(kGood, "good.json");
    ASSERT_TRUE(load.ok()) << load.error;
    const SwipeLevel& l = *load.level;
    EXPECT_EQ(l.columns, 4);
    EXPECT_EQ(l.rows, 5);
    ASSERT_EQ(l.pieces.size(), 2u);
    EXPECT_EQ(l.pieces[1], (SwipePiece{{3, 4}, Heading::West, 3}));
    EXPECT_EQ(l.obstacles, (std::vector<GridCell>{{2, 2}}));
    EXPECT_EQ(l.hurdles, (std::vector<GridCell>{{1, 2}}));
    ASSERT_EQ(l.pedestrians.size(), 1u);
    // The cells of a walk include both ends: rows 0, 1 and 2 of column 3.
    EXPECT_EQ(pedestrianCells(l.pedestrians[0]), (std::vector<GridCell>{{3, 0}, {3, 1}, {3, 2}}));
    EXPECT_FLOAT_EQ(l.pedestrians[0].speed, 1.5f);
    EXPECT_EQ(l.zones, (std::vector<SwipeZone>{{ZoneKind::Win, {0, 1}}, {ZoneKind::Stop, {1, 0}}, {ZoneKind::Fail, {2, 0}}}));

    // Optional lists may be left out; a walk's speed defaults to 2.
    const SwipeLevelLoad bare = parseSwipeLevel(
        R"({"format": 1, "columns": 2, "rows": 2, "pieces": [{"column": 0, "row": 0, "heading": "E", "length": 2}]})",
        "bare.json");
    ASSERT_TRUE(bare.ok()) << bare.error;
    EXPECT_TRUE(bare.level->obstacles.empty() && bare.level->pedestrians.empty() && bare.level->zones.empty());
    // A level without zones is written without the list, so files written before zones stay the same.
    EXPECT_EQ(writeSwipeLevel(*bare.level).find("zones"), std::string::npos);
}

TEST(SwipeLevelLoader, WriterRoundTrips) {
    SwipeLevel level = swipe_fixtures::ring();
    level.hurdles = {{0, 0}};
    // Speeds of any precision come back exactly (0.501 once came back as 0.50).
    level.pedestrians = {{{6, 4}, {5, 4}, 0.501f}};
    // The text is parsed again, so the added things must obey the loader's rules: the win zone
    // lies where a piece is parked, and the stop zone, the hurdle and the walk lie on free cells.
    level.zones = {{ZoneKind::Stop, {3, 0}}, {ZoneKind::Win, level.pieces[0].tail}};
    const SwipeLevelLoad back = parseSwipeLevel(writeSwipeLevel(level), "written.json");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.level, level);
}

TEST(SwipeLevelLoader, ErrorsNameFileFieldAndProblem) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The last column is a part of the message, not the whole. Cells are checked from the tail on
    // and the first bad one is reported: in the overlap case the piece from (1,1) heading west
    // with length 3 meets the taken cell (0,1) before it would leave the lot at (-1,1).
    const Case cases[] = {
        {"truncated", std::string(kGood).substr(0, 60), "lvl.json: line "},
        {"wrong type", with(R"("columns": 4)", R"("columns": "4")"), "lvl.json: field 'columns': expected"},
        {"missing field", with(R"("rows": 5,)", ""), "lvl.json: field 'rows'"},
        {"unknown field", with(R"("length": 2})", R"("length": 2, "colour": 1})"), "'pieces[0].colour'"},
        {"unknown heading", with(R"("heading": "N")", R"("heading": "Q")"), "field 'pieces[0].heading'"},
        {"length out of range", with(R"("length": 3)", R"("length": 4)"), "field 'pieces[1].length'"},
        {"lot too wide", with(R"("columns": 4)", R"("columns": 9)"), "field 'columns'"},
        {"tail off the lot", with(R"("column": 0, "row": 0)", R"("column": 4, "row": 0)"), "'pieces[0].column'"},
        {"nose off the lot", with(R"("heading": "N")", R"("heading": "S")"),
         "field 'pieces[0]': covers cell (0, -1), outside the 4 x 5 lot"},
        {"overlapping pieces", with(R"("column": 3, "row": 4, "heading": "W")", R"("column": 1, "row": 1, "heading": "W")"),
         "field 'pieces[1]': covers cell (0, 1), already taken by pieces[0]"},
        {"obstacle on a piece", with(R"("obstacles": [{"column": 2, "row": 2}])", R"("obstacles": [{"column": 2, "row": 4}])"),
         "field 'obstacles[0]': covers cell (2, 4), already taken by pieces[1]"},
        {"walk not straight", with(R"("to": {"column": 3, "row": 2})", R"("to": {"column": 2, "row": 1})"),
         "not along one row or column"},
        {"walk over a piece", with(R"("to": {"column": 3, "row": 2})", R"("to": {"column": 3, "row": 4})"),
         "field 'pedestrians[0]': covers cell (3, 4), already taken by pieces[1]"},
        {"walk too fast", with(R"("speed": 1.5)", R"("speed": 60)"), "field 'pedestrians[0].speed'"},
        {"unknown format", with(R"("format": 1)", R"("format": 2)"), "format 2 is not known"},
        {"no pieces", R"({"format": 1, "columns": 2, "rows": 2, "pieces": []})", "field 'pieces': is empty"},
        {"unknown zone", with(R"("kind": "stop")", R"("kind": "slow")"), "field 'zones[1].kind'"},
        {"zone off the lot", with(R"("kind": "fail", "column": 2)", R"("kind": "fail", "column": 7)"), "'zones[2].column'"},
        {"stop zone under a blocker", with(R"("kind": "stop", "column": 1, "row": 0)", R"("kind": "stop", "column": 1, "row": 2)"),
         "field 'zones[1]': covers cell (1, 2), already taken by hurdles[0]"},
        {"fail zone on a walk", with(R"("kind": "fail", "column": 2)", R"("kind": "fail", "column": 3)"),
         "field 'zones[2]': covers cell (3, 0), already taken by pedestrians[0]"},
        {"win zone with no piece", with(R"("kind": "win", "column": 0, "row": 1)", R"("kind": "win", "column": 1, "row": 1)"),
         "field 'zones[0]': is on cell (1, 1), where no piece is parked to win with"},
        {"two win zones", with(R"("kind": "stop")", R"("kind": "win")"), "field 'zones[1]': is a second win zone"},
    };
    for (const Case& c : cases) {
        const SwipeLevelLoad load = parseSwipeLevel(c.text, "lvl.json");
        EXPECT_FALSE(load.ok()) << c.what;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.what << ": " << load.error;
    }
    // A level built in code goes through the same rules without any text, and the result names the
    // field at fault.
    EXPECT_EQ(checkSwipeLevel(SwipeLevel{4, 4, {}, {}, {}, {}})->field, "pieces");

    const SwipeLevelLoad missing = loadSwipeLevelFile("/nonexistent/level_000.json");
    EXPECT_FALSE(missing.ok());
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the path.
    EXPECT_EQ(missing.error.rfind("/nonexistent/level_000.json: ", 0), 0u) << missing.error;
}

TEST(SwipeLevelPlacement, CellsAndPiecesInTheWorld) {
    // Cells are 2 units wide and the lot is centred on the origin. Column 0 of 4 lies at (0 - 1.5)
    // * 2 = -3 and row 0 of 5 at (0 - 2) * 2 = -4. The piece with its tail in column 1 and length
    // 3 covers columns 1 to 3, so its centre is that of column 2, x = 1.
    const SwipeLevel lot{4, 5, {}, {}, {}, {}};
    EXPECT_EQ(cellCentre(lot, {0, 0}), (engine::Vec3{-3, 0, -4}));
    EXPECT_EQ(cellCentre(lot, {3, 4}), (engine::Vec3{3, 0, 4}));
    EXPECT_EQ(pieceCentre(lot, {{1, 2}, Heading::East, 3}), (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(headingYaw(Heading::West), 270.0f);
    EXPECT_EQ(bossMoveBudget(4), 21);
    EXPECT_EQ(bossMoveBudget(49), 70);
    EXPECT_FALSE(bossMoveBudget(54)); // the budget table goes on, but later levels are not boss levels
    EXPECT_FALSE(bossMoveBudget(5));
}

// A fail zone must lie where no piece can ever drive: the solver does not know it is there.
TEST(SwipeLevelCheck, AFailZoneOnADrivableCellFailsTheCheck) {
    SwipeLevel level{4, 4, {{{0, 0}, Heading::North, 2}}, {}, {}, {}};
    // The piece covers (0,0) and (0,1) and can drive on up column 0. The fail zone at (3,3) is out
    // of its way, and the stop zone at (0,3) is allowed although it lies in its path.
    level.zones = {{ZoneKind::Fail, {3, 3}}, {ZoneKind::Stop, {0, 3}}};
    EXPECT_TRUE(checkLevel(0, SwipeLevelLoad{level, ""}, {}, {}).ok());
    level.zones[0].cell = {0, 2}; // ahead of the piece's nose
    const LevelVerdict v = checkLevel(0, SwipeLevelLoad{level, ""}, {}, {});
    EXPECT_NE(v.problem.find("zones[0] fails the level on cell (0, 2), which a piece can drive over"), std::string::npos)
        << v.problem;
}
