// A tap-mode level as plain data: a field of square cells with taxiways between them, the parked planes
// with their turn codes, the turn markers, the pedestrians and the move limit. The format, its world
// placement and the rules that derive every distance and speed are in assets/levels/tap/README.md.
#pragma once

#include "platform/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class TapHeading { North, East, South, West };

struct TapCell {
    int column = 0;
    int row = 0;
    constexpr bool operator==(const TapCell&) const = default;
    constexpr TapCell operator+(TapCell o) const { return {column + o.column, row + o.row}; }
    constexpr TapCell operator*(int s) const { return {column * s, row * s}; }
};

// A parked plane: the cell it stands on, the way its nose points, its turn code and whether the second
// turn of a U-turn comes on the very next cell.
struct TapPlane {
    TapCell cell;
    TapHeading heading = TapHeading::North;
    int turn = 0; // 0 straight, 1 right, 2 left, 3 right twice, 4 left twice
    bool closeUturn = false;
    constexpr bool operator==(const TapPlane&) const = default;
};

// Walks to and fro between two cells of one row or one column.
struct TapPedestrian {
    TapCell from;
    TapCell to;
    float speed = 2.0f; // world units per second
    constexpr bool operator==(const TapPedestrian&) const = default;
};

struct TapLevel {
    int columns = 0;
    int rows = 0;
    int moves = 0; // the level's move limit: the tap that spends the last one loses
    std::vector<TapPlane> planes;
    std::vector<TapCell> markers;
    std::vector<TapPedestrian> pedestrians;
    bool operator==(const TapLevel&) const = default;
};

namespace tap_limits {
inline constexpr int kMinColumns = 2, kMaxColumns = 8;
inline constexpr int kMinRows = 2, kMaxRows = 10;
inline constexpr int kMaxPlanes = 24;
inline constexpr int kMaxMarkers = 40;
inline constexpr int kMaxPedestrians = 3;
inline constexpr int kMinMoves = 1, kMaxMoves = 99;
inline constexpr int kMaxTurn = 4;
inline constexpr float kMinPedestrianSpeed = 0.5f, kMaxPedestrianSpeed = 6.0f;
// Level templates the game holds; past the last index a template is drawn at random.
inline constexpr int kTemplateCount = 50;
} // namespace tap_limits

constexpr TapCell tapHeadingStep(TapHeading h) {
    switch (h) {
    case TapHeading::North: return {0, 1};
    case TapHeading::East: return {1, 0};
    case TapHeading::South: return {0, -1};
    case TapHeading::West: return {-1, 0};
    }
    return {0, 0};
}
// Yaw about the vertical axis in degrees: 0 faces +Z, 90 faces +X.
constexpr float tapHeadingYaw(TapHeading h) { return 90.0f * static_cast<float>(static_cast<int>(h)); }
const char* tapHeadingName(TapHeading h);

constexpr bool insideField(const TapLevel& level, TapCell c) {
    return c.column >= 0 && c.row >= 0 && c.column < level.columns && c.row < level.rows;
}

// A problem found in a level: the field it is in (e.g. "planes[2].turn") and what is wrong.
struct TapLevelProblem {
    std::string field;
    std::string message;
};
// Sizes, ranges and overlaps of a level built in memory; empty when the level is sound.
std::optional<TapLevelProblem> checkTapLevel(const TapLevel& level);

// Cells a pedestrian walks over, from one end to the other.
std::vector<TapCell> tapPedestrianCells(const TapPedestrian& p);

inline constexpr int kTapLevelFormat = 1;
// Where the game reads the tap level files, under its assets.
inline constexpr std::string_view kTapLevelFolder = "levels/tap";

// The level as the JSON text of its file, one plane a line.
std::string writeTapLevel(const TapLevel& level);

// A loaded level, or the first problem as "FILE: field 'PATH': PROBLEM".
struct TapLevelLoad {
    std::optional<TapLevel> level;
    std::string error;
    bool ok() const { return level.has_value(); }
};
TapLevelLoad parseTapLevel(std::string_view text, std::string name);
TapLevelLoad loadTapLevelFile(const std::string& path);
// The file of level `index`: level_007.json for 7.
std::string tapLevelFileName(int index);

} // namespace content
