// Sanity rules, reading and writing of a tap-mode level.
#include "levels/tap/level.h"

#include "levels/text.h"
#include "platform/core/data_reader.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace content {

namespace {

// Turns tap levels into JSON text and back, and holds the rules that a level must meet. Reading
// goes field by field through a data reader that gathers errors; once that succeeds, checkTapLevel
// applies the rules that span several fields, and its finding is reported through the same reader.
// A load ends with either a level or an error text. The check stops at the first problem, and
// claims cells for markers, then planes, then pedestrians, an order that decides who may share a
// cell.
std::string cellText(TapCell c) { return cat("(", c.column, ", ", c.row, ")"); }

// Gives labels such as "planes[3]". CellClaims also reads the list name at their start, so the
// form matters beyond messages.
std::string indexed(const char* list, size_t i) { return cat(list, "[", i, "]"); }

// Both ends of the range are allowed; an empty result means the value is fine.
std::optional<TapLevelProblem> outOfRange(std::string field, int value, int low, int high) {
    if (value >= low && value <= high) return std::nullopt;
    return TapLevelProblem{std::move(field), cat("is ", value, ", expected ", low, " to ", high)};
}

// Claims cells for one thing at a time and names the earlier owner of a cell claimed twice. Pedestrians
// may walk over markers (painted on the taxiway), so a claim can be shared with them.
class CellClaims {
public:
    // The table has one entry per cell, so columns and rows must have passed their range checks
    // before this is built.
    explicit CellClaims(const TapLevel& level) : level_(level), owner_(size_t(level.columns * level.rows)) {}

    std::optional<TapLevelProblem> claim(const std::string& who, TapCell c, bool overMarkers = false) {
        // Must come before the lookup, as the index is only valid for a cell inside the field.
        if (!insideField(level_, c))
            return TapLevelProblem{
                who, cat("covers cell ", cellText(c), ", outside the ", level_.columns, " x ", level_.rows, " field")};
        // Row by row: with 5 columns, cell (2, 1) is entry 1 * 5 + 2 = 7.
        Owner& owner = owner_[size_t(c.row * level_.columns + c.column)];
        if (!owner.name.empty() && !(overMarkers && owner.marker))
            return TapLevelProblem{who, cat("covers cell ", cellText(c), ", already taken by ", owner.name)};
        // The marker flag comes from the label's prefix; renaming the "markers" label would stop
        // walkers from crossing markers. A cell that already has an owner keeps it.
        if (owner.name.empty()) owner = {who, who.starts_with("markers")};
        return std::nullopt;
    }

private:
    struct Owner {
        std::string name;
        bool marker = false;
    };
    // Held by reference, so the level must outlive the claims.
    const TapLevel& level_;
    std::vector<Owner> owner_;
};

} // namespace

const char* tapHeadingName(TapHeading h) {
    // Indexed by the enum's value, and in the same order as the choices readLevel accepts, so a
    // written heading reads back as the same one.
    static constexpr std::array<const char*, 4> names{"N", "E", "S", "W"};
    return names[static_cast<size_t>(h)];
}

// Lists the cells from start to end, both included: (1, 2) to (3, 2) gives (1, 2), (2, 2), (3, 2).
// A walker with equal ends gives one cell. The walk must run along one row or column, since the
// loop stops only on meeting `to`.
std::vector<TapCell> tapPedestrianCells(const TapPedestrian& p) {
    std::vector<TapCell> cells{p.from};
    const TapCell step{p.to.column > p.from.column ? 1 : (p.to.column < p.from.column ? -1 : 0),
                       p.to.row > p.from.row ? 1 : (p.to.row < p.from.row ? -1 : 0)};
    for (TapCell c = p.from; !(c == p.to) && (step.column != 0 || step.row != 0);) {
        c = c + step;
        cells.push_back(c);
    }
    return cells;
}

// Returns the first problem found, or nothing. Field size and list lengths are checked before any
// cell is claimed, because the claim table is sized from the field.
std::optional<TapLevelProblem> checkTapLevel(const TapLevel& level) {
    using namespace tap_limits;
    if (auto p = outOfRange("columns", level.columns, kMinColumns, kMaxColumns)) return p;
    if (auto p = outOfRange("rows", level.rows, kMinRows, kMaxRows)) return p;
    if (auto p = outOfRange("moves", level.moves, kMinMoves, kMaxMoves)) return p;
    if (level.planes.empty()) return TapLevelProblem{"planes", "is empty, a level needs at least one plane"};
    auto tooMany = [](const char* list, size_t count, int most) -> std::optional<TapLevelProblem> {
        if (count <= static_cast<size_t>(most)) return std::nullopt;
        return TapLevelProblem{list, cat("has ", count, " entries, at most ", most, " allowed")};
    };
    if (auto p = tooMany("planes", level.planes.size(), kMaxPlanes)) return p;
    if (auto p = tooMany("markers", level.markers.size(), kMaxMarkers)) return p;
    if (auto p = tooMany("pedestrians", level.pedestrians.size(), kMaxPedestrians)) return p;

    CellClaims claims(level);
    // Markers claim first, so a plane on a marker is refused by the ordinary claim and a walker
    // can recognise the marker it crosses.
    for (size_t i = 0; i < level.markers.size(); ++i)
        if (auto p = claims.claim(indexed("markers", i), level.markers[i])) return p;
    for (size_t i = 0; i < level.planes.size(); ++i) {
        const TapPlane& plane = level.planes[i];
        const std::string who = indexed("planes", i);
        if (auto p = outOfRange(who + ".turn", plane.turn, 0, kMaxTurn)) return p;
        // A plane parked on a marker would turn where it stands.
        if (auto p = claims.claim(who, plane.cell)) return p;
    }
    for (size_t i = 0; i < level.pedestrians.size(); ++i) {
        const TapPedestrian& walker = level.pedestrians[i];
        const std::string who = indexed("pedestrians", i);
        // Has to precede the listing of cells below, which relies on a straight walk.
        if (walker.from.column != walker.to.column && walker.from.row != walker.to.row)
            return TapLevelProblem{
                who, cat("walks from ", cellText(walker.from), " to ", cellText(walker.to), ", not along one row or column")};
        // Written as "not inside the range" so that NaN, which fails both comparisons, is refused
        // as well.
        if (!(walker.speed >= kMinPedestrianSpeed && walker.speed <= kMaxPedestrianSpeed))
            return TapLevelProblem{cat(who, ".speed"), cat("is ", decimal(walker.speed), ", expected ",
                                                           decimal(kMinPedestrianSpeed), " to ", decimal(kMaxPedestrianSpeed))};
        // The ends are tested before the walk is stepped through, so a far-off end cannot produce
        // a long list. For an outside cell claim returns its problem without touching the table.
        for (TapCell c : {walker.from, walker.to})
            if (!insideField(level, c)) return claims.claim(who, c);
        // A walker touching a parked plane would lose the level before the first tap.
        for (TapCell c : tapPedestrianCells(walker))
            if (auto p = claims.claim(who, c, true)) return p;
    }
    return std::nullopt;
}

namespace {

// Leaves out the braces, so a plane can add its other fields to the same object.
std::string cellJson(TapCell c) { return cat("\"column\": ", c.column, ", \"row\": ", c.row); }

// Writes one named list with an entry per line, or [] when it is empty. The comma goes before each
// entry but the first, and `last` drops the one after the list, as JSON allows no trailing comma.
template <class T, class F>
void writeList(std::string& out, const char* name, const std::vector<T>& items, F itemJson, bool last) {
    out += "  \"";
    out += name;
    out += "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += itemJson(items[i]);
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

} // namespace

std::string writeTapLevel(const TapLevel& level) {
    std::string out = cat("{\n  \"format\": ", kTapLevelFormat, ",\n");
    out += cat("  \"columns\": ", level.columns, ",\n");
    out += cat("  \"rows\": ", level.rows, ",\n");
    out += cat("  \"moves\": ", level.moves, ",\n");
    writeList(out, "planes", level.planes, [](const TapPlane& p) {
        std::string s = cat("{", cellJson(p.cell), ", \"heading\": \"", tapHeadingName(p.heading), "\", \"turn\": ", p.turn);
        // Written only when set; the reader takes a missing field as false.
        if (p.closeUturn) s += ", \"closeUturn\": true";
        return s + "}";
    }, false);
    writeList(out, "markers", level.markers, [](TapCell c) { return cat("{", cellJson(c), "}"); }, false);
    writeList(out, "pedestrians", level.pedestrians, [](const TapPedestrian& p) {
        return cat("{\"from\": {", cellJson(p.from), "}, \"to\": {", cellJson(p.to), "}, \"speed\": ",
                   exactDecimal(p.speed), "}");
    }, true);
    out += "}\n";
    return out;
}

namespace {

// The bounds come from the level being read, so columns and rows must be filled in before any list
// is read.
TapCell readCell(const engine::DataNode& node, const TapLevel& level) {
    return {node.requiredInt("column", 0, level.columns - 1), node.requiredInt("row", 0, level.rows - 1)};
}

// Shared by the text and the file entry points, which differ only in how the reader is made.
// Unknown fields are refused at the root and in list entries, so a misspelt optional field is
// reported instead of falling back to its default.
TapLevelLoad readLevel(engine::DataReader& reader) {
    using namespace tap_limits;
    TapLevelLoad out;
    const engine::DataNode root = reader.root().asObject();
    root.rejectUnknownFields({"format", "columns", "rows", "moves", "planes", "markers", "pedestrians"});
    const int format = root.requiredInt("format", 0);
    // Asked only while the reader has no error, so a format that could not be read is not also
    // called unknown.
    if (reader.ok() && format != kTapLevelFormat)
        root.required("format").fail(cat("format ", format, " is not known, this game reads format ", kTapLevelFormat));
    TapLevel level;
    level.columns = root.requiredInt("columns", kMinColumns, kMaxColumns);
    level.rows = root.requiredInt("rows", kMinRows, kMaxRows);
    level.moves = root.requiredInt("moves", kMinMoves, kMaxMoves);
    for (engine::DataNode node : root.requiredArray("planes", kMaxPlanes)) {
        node.rejectUnknownFields({"column", "row", "heading", "turn", "closeUturn"});
        TapPlane plane;
        plane.cell = readCell(node, level);
        // The position of the letter in this list becomes the enum value, so the list must keep
        // the enum's order.
        plane.heading = static_cast<TapHeading>(node.requiredChoice("heading", {"N", "E", "S", "W"}));
        plane.turn = node.optionalInt("turn", 0, 0, kMaxTurn);
        plane.closeUturn = node.optionalBool("closeUturn", false);
        level.planes.push_back(plane);
    }
    // Markers and pedestrians may be left out, which gives empty lists; planes are required.
    for (engine::DataNode node : root.optionalArray("markers", kMaxMarkers)) {
        node.rejectUnknownFields({"column", "row"});
        level.markers.push_back(readCell(node, level));
    }
    for (engine::DataNode node : root.optionalArray("pedestrians", kMaxPedestrians)) {
        node.rejectUnknownFields({"from", "to", "speed"});
        TapPedestrian walker;
        walker.from = readCell(node.requiredObject("from"), level);
        walker.to = readCell(node.requiredObject("to"), level);
        // A missing speed keeps the default that TapPedestrian starts with.
        walker.speed = node.optionalFloat("speed", walker.speed, kMinPedestrianSpeed, kMaxPedestrianSpeed);
        level.pedestrians.push_back(walker);
    }
    // The rules across fields run only on a level that was read without error, so they do not
    // report values left over from a failed read.
    if (reader.ok())
        if (auto problem = checkTapLevel(level)) reader.fail(cat("field '", problem->field, "': ", problem->message));
    if (!reader.ok()) {
        // The level stays unset on this path, so a failed load hands out no half-read level.
        out.error = reader.error();
        return out;
    }
    out.level = std::move(level);
    return out;
}

} // namespace

// The name is handed to the reader along with the text, since there is no path to take one from.
TapLevelLoad parseTapLevel(std::string_view text, std::string name) {
    engine::DataReader reader = engine::DataReader::fromText(text, std::move(name));
    return readLevel(reader);
}

TapLevelLoad loadTapLevelFile(const std::string& path) {
    engine::DataReader reader = engine::DataReader::fromFile(path);
    return readLevel(reader);
}

std::string tapLevelFileName(int index) { return levelFileName(index); }

} // namespace content
