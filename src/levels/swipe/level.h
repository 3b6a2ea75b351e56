// A swipe-mode level as plain data: a lot of square cells, the parked pieces and what stands among them.
// The format and its coordinates are described in assets/levels/swipe/README.md.
#pragma once

#include "platform/core/math.h"

#include <string_view>
#include <optional>
#include <string>
#include <vector>

namespace content {

enum class Heading { North, East, South, West };

struct GridCell {
    int column = 0;
    int row = 0;
    constexpr bool operator==(const GridCell&) const = default;
    constexpr GridCell operator+(GridCell o) const { return {column + o.column, row + o.row}; }
    constexpr GridCell operator*(int s) const { return {column * s, row * s}; }
};

// A parked plane: its tail cell, the way its nose points and how many cells it covers from the tail on.
struct SwipePiece {
    GridCell tail;
    Heading heading = Heading::North;
    int length = 2;
    constexpr bool operator==(const SwipePiece&) const = default;
};

// Walks to and fro between two cells of one row or one column.
struct SwipePedestrian {
    GridCell from;
    GridCell to;
    float speed = 2.0f; // world units per second
    constexpr bool operator==(const SwipePedestrian&) const = default;
};

// A marked cell of the lot. Win: the piece parked on it is the level's winning piece (the level is
// complete once it reaches the finish). Stop: a piece driving over it loses its speed and eases up again.
// Fail: a piece driving onto it loses the level; it lies where no piece can drive, as walks do.
enum class ZoneKind { Win, Stop, Fail };
struct SwipeZone {
    ZoneKind kind = ZoneKind::Stop;
    GridCell cell;
    constexpr bool operator==(const SwipeZone&) const = default;
};
const char* zoneKindName(ZoneKind k);

struct SwipeLevel {
    int columns = 0;
    int rows = 0;
    std::vector<SwipePiece> pieces;
    std::vector<GridCell> obstacles;
    std::vector<GridCell> hurdles;
    std::vector<SwipePedestrian> pedestrians;
    std::vector<SwipeZone> zones = {};
    bool operator==(const SwipeLevel&) const = default;
};

namespace swipe_limits {
inline constexpr float kCellSize = 2.0f; // world units a cell
inline constexpr int kMinColumns = 2, kMaxColumns = 8;
inline constexpr int kMinRows = 2, kMaxRows = 12;
inline constexpr int kMaxPieces = 48; // the solver packs a state into four-bit slots
inline constexpr int kMinLength = 2, kMaxLength = 3;
inline constexpr int kMaxBlockers = 40; // obstacles and hurdles, each
inline constexpr int kMaxPedestrians = 4;
inline constexpr int kMaxZones = 8;
inline constexpr float kMinPedestrianSpeed = 0.5f, kMaxPedestrianSpeed = 6.0f;
inline constexpr int kLevelCount = 200;
} // namespace swipe_limits

constexpr GridCell headingStep(Heading h) {
    switch (h) {
    case Heading::North: return {0, 1};
    case Heading::East: return {1, 0};
    case Heading::South: return {0, -1};
    case Heading::West: return {-1, 0};
    }
    return {0, 0};
}
constexpr float headingYaw(Heading h) { return 90.0f * static_cast<float>(static_cast<int>(h)); }
const char* headingName(Heading h);
std::optional<Heading> headingFromName(std::string_view name);

// Cell i of a piece counted from its tail (0) towards its nose (length - 1).
constexpr GridCell pieceCell(const SwipePiece& p, int i) { return p.tail + headingStep(p.heading) * i; }
constexpr bool insideLot(const SwipeLevel& level, GridCell c) {
    return c.column >= 0 && c.row >= 0 && c.column < level.columns && c.row < level.rows;
}

// World placement: the lot is centred on the origin, columns along +X, rows along +Z, y = 0 on the ground.
engine::Vec3 cellCentre(const SwipeLevel& level, GridCell c);
engine::Vec3 pieceCentre(const SwipeLevel& level, const SwipePiece& p);

// Boss levels and their fixed move budgets, by 0-based level index.
bool isBossLevel(int levelIndex);
std::optional<int> bossMoveBudget(int levelIndex);
// The budget is spent by the swipe that lowers it to 0, which fails the level even if it frees the last
// piece, so a budget of B allows B - 1 swipes.
inline int usableSwipes(int budget) { return budget - 1; }

// A problem found in a level: the field it is in (e.g. "pieces[2].length") and what is wrong.
struct LevelProblem {
    std::string field;
    std::string message;
};
// Sizes, ranges and overlaps of a level built in memory; empty when the level is sound.
std::optional<LevelProblem> checkSwipeLevel(const SwipeLevel& level);

// Cells a pedestrian walks over, from one end to the other.
std::vector<GridCell> pedestrianCells(const SwipePedestrian& p);

} // namespace content

namespace content {

inline constexpr int kSwipeLevelFormat = 1;
// Where the swipe levels sit in the game's assets.
inline constexpr std::string_view kSwipeLevelFolder = "levels/swipe";

// The level as the JSON text of its file, one piece a line.
std::string writeSwipeLevel(const SwipeLevel& level);

// A loaded level, or the first problem as "FILE: field 'PATH': PROBLEM".
struct SwipeLevelLoad {
    std::optional<SwipeLevel> level;
    std::string error;
    bool ok() const { return level.has_value(); }
};
SwipeLevelLoad parseSwipeLevel(std::string_view text, std::string name);
SwipeLevelLoad loadSwipeLevelFile(const std::string& path);
// The file of level `index` in `directory`: level_007.json for 7.
std::string swipeLevelFileName(int index);

} // namespace content
