// Placement, boss budgets and the sanity rules of a swipe-mode level.
#include "levels/swipe/level.h"

#include "levels/swipe/level_rules.h"
#include "levels/text.h"
#include "platform/core/data_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace content {

namespace {

std::string cellText(GridCell c) { return cat("(", c.column, ", ", c.row, ")"); }

std::string indexed(const char* list, size_t i) { return cat(list, "[", i, "]"); }

// Both ends are allowed; nullopt means the value is in range.
std::optional<LevelProblem> outOfRange(std::string field, int value, int low, int high) {
    if (value >= low && value <= high) return std::nullopt;
    return LevelProblem{std::move(field), cat("is ", value, ", expected ", low, " to ", high)};
}

// Claims cells for one thing at a time and names the earlier owner of a cell claimed twice.
class CellClaims {
public:
    // Needs a column and row count already known to be in range, since they size the table. The
    // level is held by reference and must outlive the claims.
    explicit CellClaims(const SwipeLevel& level) : level_(level), owner_(level.columns * level.rows) {}

    // Returns nullopt and records the new owner on success; a refused claim leaves the earlier
    // owner in place.
    std::optional<LevelProblem> claim(const std::string& who, GridCell c) {
        // Must come before the indexing: on a lot 6 columns wide, cell (6, 1) would give index 12,
        // which belongs to (0, 2).
        if (!insideLot(level_, c))
            return LevelProblem{
                who, cat("covers cell ", cellText(c), ", outside the ", level_.columns, " x ", level_.rows, " lot")};
        std::string& owner = owner_[c.row * level_.columns + c.column];
        if (!owner.empty()) return LevelProblem{who, cat("covers cell ", cellText(c), ", already taken by ", owner)};
        owner = who;
        return std::nullopt;
    }

private:
    const SwipeLevel& level_;
    // One name per cell, row after row; an empty name means the cell is free, so a claimant's name
    // must not be empty.
    std::vector<std::string> owner_;
};

} // namespace

// Indexed by the enum's value, so the names must stay in the enum's order. readLevel lists the
// same four in the same order.
const char* headingName(Heading h) {
    static constexpr std::array<const char*, 4> names{"N", "E", "S", "W"};
    return names[static_cast<size_t>(h)];
}

// Searches with headingName itself, so the two directions cannot disagree. The match is exact: "n"
// gives nullopt.
std::optional<Heading> headingFromName(std::string_view name) {
    for (Heading h : {Heading::North, Heading::East, Heading::South, Heading::West})
        if (name == headingName(h)) return h;
    return std::nullopt;
}

// Kept in the enum's order, like the choices readLevel offers for a zone's kind.
const char* zoneKindName(ZoneKind k) {
    static constexpr std::array<const char*, 3> names{"win", "stop", "fail"};
    return names[static_cast<size_t>(k)];
}

// The lot is centred on the origin, columns along x and rows along z. With 6 columns, column 0
// lies 2.5 cells to the negative side and column 5 the same to the positive side.
engine::Vec3 cellCentre(const SwipeLevel& level, GridCell c) {
    const float s = swipe_limits::kCellSize;
    return {(static_cast<float>(c.column) - static_cast<float>(level.columns - 1) * 0.5f) * s, 0.0f,
            (static_cast<float>(c.row) - static_cast<float>(level.rows - 1) * 0.5f) * s};
}

// Halfway between the first and last cell: the shared edge of a two-cell piece, the middle cell of
// a three-cell one.
engine::Vec3 pieceCentre(const SwipeLevel& level, const SwipePiece& p) {
    return (cellCentre(level, p.tail) + cellCentre(level, pieceCell(p, p.length - 1))) * 0.5f;
}

// The game's own tables, so the level tool holds boss levels to the budgets the player gets.
bool isBossLevel(int levelIndex) { return Game::isBossLevel(levelIndex); }

std::optional<int> bossMoveBudget(int levelIndex) {
    if (!Game::isBossLevel(levelIndex)) return std::nullopt;
    return Game::moveBudget(levelIndex);
}

// Lists both ends; a walk that starts and ends on one cell gives that cell once. The walk must
// follow one row or column: from (0, 0) to (1, 2) the diagonal steps would miss the end and never
// stop.
std::vector<GridCell> pedestrianCells(const SwipePedestrian& p) {
    std::vector<GridCell> cells{p.from};
    const GridCell step{p.to.column > p.from.column ? 1 : (p.to.column < p.from.column ? -1 : 0),
                        p.to.row > p.from.row ? 1 : (p.to.row < p.from.row ? -1 : 0)};
    for (GridCell c = p.from; !(c == p.to) && (step.column != 0 || step.row != 0);) {
        c = c + step;
        cells.push_back(c);
    }
    return cells;
}

// Stops at the first problem found, and nullopt means the level passed. The order matters, as
// later checks rely on earlier ones: the lot's size is settled before the claims table is made
// from it.
std::optional<LevelProblem> checkSwipeLevel(const SwipeLevel& level) {
    using namespace swipe_limits;
    if (auto p = outOfRange("columns", level.columns, kMinColumns, kMaxColumns)) return p;
    if (auto p = outOfRange("rows", level.rows, kMinRows, kMaxRows)) return p;
    if (level.pieces.empty()) return LevelProblem{"pieces", "is empty, a level needs at least one piece"};
    auto tooMany = [](const char* list, size_t count, int most) -> std::optional<LevelProblem> {
        if (count <= static_cast<size_t>(most)) return std::nullopt;
        return LevelProblem{list, cat("has ", count, " entries, at most ", most, " allowed")};
    };
    if (auto p = tooMany("pieces", level.pieces.size(), kMaxPieces)) return p;
    if (auto p = tooMany("obstacles", level.obstacles.size(), kMaxBlockers)) return p;
    if (auto p = tooMany("hurdles", level.hurdles.size(), kMaxBlockers)) return p;
    if (auto p = tooMany("pedestrians", level.pedestrians.size(), kMaxPedestrians)) return p;

    // One table serves pieces, obstacles, hurdles, walks and most zones, so an overlap between
    // different lists is caught as well. The later claimant is reported, with the earlier one
    // named in the message.
    CellClaims claims(level);
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        const SwipePiece& piece = level.pieces[i];
        const std::string who = indexed("pieces", i);
        // Checked before the cells are claimed, because a length of zero would claim none and pass
        // unnoticed.
        if (auto p = outOfRange(who + ".length", piece.length, kMinLength, kMaxLength)) return p;
        for (int k = 0; k < piece.length; ++k)
            if (auto p = claims.claim(who, pieceCell(piece, k))) return p;
    }
    for (size_t i = 0; i < level.obstacles.size(); ++i)
        if (auto p = claims.claim(indexed("obstacles", i), level.obstacles[i])) return p;
    for (size_t i = 0; i < level.hurdles.size(); ++i)
        if (auto p = claims.claim(indexed("hurdles", i), level.hurdles[i])) return p;
    for (size_t i = 0; i < level.pedestrians.size(); ++i) {
        const SwipePedestrian& walker = level.pedestrians[i];
        const std::string who = indexed("pedestrians", i);
        // pedestrianCells needs a straight walk, so this has to be settled before it is called
        // below.
        if (walker.from.column != walker.to.column && walker.from.row != walker.to.row)
            return LevelProblem{
                who, cat("walks from ", cellText(walker.from), " to ", cellText(walker.to), ", not along one row or column")};
        // Written as a negated range so that a speed that is not a number fails too, since every
        // comparison with it is false.
        if (!(walker.speed >= kMinPedestrianSpeed && walker.speed <= kMaxPedestrianSpeed))
            return LevelProblem{cat(who, ".speed"), cat("is ", decimal(walker.speed), ", expected ",
                                                        decimal(kMinPedestrianSpeed), " to ", decimal(kMaxPedestrianSpeed))};
        // Testing the ends first keeps pedestrianCells from listing a long walk far off the lot.
        // The claim is made here for its message: it is bound to fail on an outside cell.
        for (GridCell c : {walker.from, walker.to})
            if (!insideLot(level, c)) return claims.claim(who, c);
        for (GridCell c : pedestrianCells(walker))
            if (auto p = claims.claim(who, c)) return p;
    }
    if (auto p = tooMany("zones", level.zones.size(), kMaxZones)) return p;
    bool winning = false;
    for (size_t i = 0; i < level.zones.size(); ++i) {
        const SwipeZone& zone = level.zones[i];
        const std::string who = indexed("zones", i);
        // Claiming also keeps two such zones off the same cell.
        if (zone.kind != ZoneKind::Win) {
            // On an empty cell: a zone under a parked piece or a blocker would never be driven onto.
            if (auto p = claims.claim(who, zone.cell)) return p;
            continue;
        }
        if (winning) return LevelProblem{who, "is a second win zone, a level has one winning piece"};
        winning = true;
        // A win zone marks a parked piece, so it is looked up among the pieces; claiming its cell
        // would fail, as the piece already owns it.
        const bool underPiece = std::any_of(level.pieces.begin(), level.pieces.end(), [&](const SwipePiece& piece) {
            for (int k = 0; k < piece.length; ++k)
                if (pieceCell(piece, k) == zone.cell) return true;
            return false;
        });
        // Tested before underPiece, which is false for any outside cell, so that the message names
        // the real cause.
        if (!insideLot(level, zone.cell)) return claims.claim(who, zone.cell);
        if (!underPiece)
            return LevelProblem{who, cat("is on cell ", cellText(zone.cell), ", where no piece is parked to win with")};
    }
    return std::nullopt;
}

} // namespace content

namespace content {

namespace {

// Leaves out the braces, so that a caller can put other fields in the same object, as pieces and
// zones do.
std::string cellJson(GridCell c) {
    return cat("\"column\": ", c.column, ", \"row\": ", c.row);
}

// Writes one named array with an item per line, or [] when it is empty. The last list of the
// object must pass last as true, because JSON allows no comma after it.
template <class T, class F>
void writeList(std::string& out, const char* name, const std::vector<T>& items, F itemJson, bool last) {
    out += "  \"";
    out += name;
    out += "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        // The comma goes before each item but the first, so none trails the final one.
        out += i == 0 ? "\n    " : ",\n    ";
        out += itemJson(items[i]);
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

} // namespace

std::string writeSwipeLevel(const SwipeLevel& level) {
    // readLevel refuses any format but kSwipeLevelFormat, so this number has to agree with it.
    std::string out = "{\n  \"format\": 1,\n";
    out += cat("  \"columns\": ", level.columns, ",\n");
    out += cat("  \"rows\": ", level.rows, ",\n");
    writeList(out, "pieces", level.pieces, [](const SwipePiece& p) {
        return cat("{", cellJson(p.tail), ", \"heading\": \"", headingName(p.heading), "\", \"length\": ", p.length, "}");
    }, false);
    auto cell = [](GridCell c) { return cat("{", cellJson(c), "}"); };
    writeList(out, "obstacles", level.obstacles, cell, false);
    writeList(out, "hurdles", level.hurdles, cell, false);
    // Without zones this is the object's last list and must drop its comma, hence the test passed
    // as its last argument.
    writeList(out, "pedestrians", level.pedestrians, [](const SwipePedestrian& p) {
        return cat("{\"from\": {", cellJson(p.from), "}, \"to\": {", cellJson(p.to), "}, \"speed\": ",
                   exactDecimal(p.speed), "}");
    }, level.zones.empty());
    // Only levels that have zones list them, so the others keep their files as they are.
    if (!level.zones.empty())
        writeList(out, "zones", level.zones, [](const SwipeZone& z) {
            return cat("{\"kind\": \"", zoneKindName(z.kind), "\", ", cellJson(z.cell), "}");
        }, true);
    out += "}\n";
    return out;
}

} // namespace content

namespace content {

namespace {

// The bounds come from the level, so its columns and rows must be read before any cell. With 6
// columns, 0 to 5 is accepted.
GridCell readCell(const engine::DataNode& node, const SwipeLevel& level) {
    return {node.requiredInt("column", 0, level.columns - 1), node.requiredInt("row", 0, level.rows - 1)};
}

// Reading carries on past a bad field, and the reader's state decides at the end whether a level
// or an error is returned. The level's own rules are left to checkSwipeLevel.
SwipeLevelLoad readLevel(engine::DataReader& reader) {
    using namespace swipe_limits;
    SwipeLevelLoad out;
    const engine::DataNode root = reader.root().asObject();
    root.rejectUnknownFields({"format", "columns", "rows", "pieces", "obstacles", "hurdles", "pedestrians", "zones"});
    const int format = root.requiredInt("format", 0);
    // Skipped once something has failed, as format may then not hold what the file says.
    if (reader.ok() && format != kSwipeLevelFormat)
        root.required("format").fail(cat("format ", format, " is not known, this game reads format ", kSwipeLevelFormat));
    SwipeLevel level;
    level.columns = root.requiredInt("columns", kMinColumns, kMaxColumns);
    level.rows = root.requiredInt("rows", kMinRows, kMaxRows);
    for (engine::DataNode node : root.requiredArray("pieces", kMaxPieces)) {
        node.rejectUnknownFields({"column", "row", "heading", "length"});
        SwipePiece piece;
        piece.tail = readCell(node, level);
        // The position of the choice becomes the enum's value: "E" is 1. Reordering this list
        // would turn pieces without any error.
        piece.heading = static_cast<Heading>(node.requiredChoice("heading", {"N", "E", "S", "W"}));
        piece.length = node.requiredInt("length", kMinLength, kMaxLength);
        level.pieces.push_back(piece);
    }
    auto readCells = [&](const char* key, std::vector<GridCell>& cells) {
        for (engine::DataNode node : root.optionalArray(key, kMaxBlockers)) {
            node.rejectUnknownFields({"column", "row"});
            cells.push_back(readCell(node, level));
        }
    };
    readCells("obstacles", level.obstacles);
    readCells("hurdles", level.hurdles);
    for (engine::DataNode node : root.optionalArray("pedestrians", kMaxPedestrians)) {
        node.rejectUnknownFields({"from", "to", "speed"});
        SwipePedestrian walker;
        walker.from = readCell(node.requiredObject("from"), level);
        walker.to = readCell(node.requiredObject("to"), level);
        // The speed walker starts with serves as the default when the field is left out.
        walker.speed = node.optionalFloat("speed", walker.speed, kMinPedestrianSpeed, kMaxPedestrianSpeed);
        level.pedestrians.push_back(walker);
    }
    for (engine::DataNode node : root.optionalArray("zones", kMaxZones)) {
        node.rejectUnknownFields({"kind", "column", "row"});
        SwipeZone zone;
        // Cast by position too, so the choices must follow the enum's order.
        zone.kind = static_cast<ZoneKind>(node.requiredChoice("kind", {"win", "stop", "fail"}));
        zone.cell = readCell(node, level);
        level.zones.push_back(zone);
    }
    // Run only on a level that was read without errors. Its finding goes through the reader, so
    // both kinds of failure reach the caller the same way, such as "field 'pieces[2]': covers cell
    // (1, 4), already taken by pieces[0]".
    if (reader.ok())
        if (auto problem = checkSwipeLevel(level)) reader.fail(cat("field '", problem->field, "': ", problem->message));
    // On failure just the error is filled in; the partly read level is dropped.
    if (!reader.ok()) {
        out.error = reader.error();
        return out;
    }
    out.level = std::move(level);
    return out;
}

} // namespace

SwipeLevelLoad parseSwipeLevel(std::string_view text, std::string name) {
    engine::DataReader reader = engine::DataReader::fromText(text, std::move(name));
    return readLevel(reader);
}

// Nothing is tested here: readLevel looks at the reader's state before it hands out a level.
SwipeLevelLoad loadSwipeLevelFile(const std::string& path) {
    engine::DataReader reader = engine::DataReader::fromFile(path);
    return readLevel(reader);
}

std::string swipeLevelFileName(int index) { return levelFileName(index); }

} // namespace content
