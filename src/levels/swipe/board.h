// The rule of a swipe on the lot: a piece slides along its axis until the next taken cell stops it, or
// leaves over the lot's edge onto the exit road. Shared by the solver, the replay and the generator.
#pragma once

#include "levels/swipe/level.h"

#include <cstdint>
#include <span>
#include <vector>

namespace content {

enum class SwipeDirection { Forward, Backward };

struct SwipeMove {
    int piece = 0;
    SwipeDirection direction = SwipeDirection::Forward;
    bool operator==(const SwipeMove&) const = default;
};

// The pieces' positions of one moment. A piece is stored by the lowest coordinate it covers along its axis;
// kGone marks a piece that has left for the road.
class SwipeBoard {
public:
    static constexpr int kGone = 15;

    explicit SwipeBoard(const SwipeLevel& level);

    struct Drive {
        int from = 0;  // low coordinate before
        int to = 0;    // low coordinate after, or kGone
        bool moved() const { return from != to; }
        bool left() const { return to == kGone; }
    };
    // Where piece i would end on a swipe, without moving it. The piece must still be on the lot.
    Drive preview(int piece, SwipeDirection direction) const;
    // Moves piece i; returns what happened. Appends every cell the piece covered on its way while on the lot.
    Drive apply(int piece, SwipeDirection direction, std::vector<GridCell>* swept = nullptr);

    int pieceCount() const { return static_cast<int>(lanes_.size()); }
    bool onLot(int piece) const { return low_[static_cast<size_t>(piece)] != kGone; }
    int piecesOnLot() const;
    int low(int piece) const { return low_[static_cast<size_t>(piece)]; }
    // Both ways out of its lane are shut by fixed things: the piece can never leave.
    bool walledIn(int piece) const;
    // Piece i as it stands now (meaningless for a piece that has left).
    SwipePiece current(int piece) const;

    // For the solver: move to a packed state in which piece i sits at low coordinate lows[i].
    void setLows(std::span<const uint8_t> lows);

    // A lower bound on the swipes still needed beyond one a piece: the pieces that no order of leaving
    // swipes can clear fall into groups that wait only on each other, and each group needs a swipe that
    // slides one of its pieces aside. kWalledIn when a piece can never leave.
    int stuckGroups() const;
    static constexpr int kWalledIn = 1000;

private:
    struct Lane {
        bool alongRows = false; // the piece moves along X (heading E or W)
        int line = 0;           // its row (alongRows) or column
        int length = 2;
        int extent = 0;         // cells along the axis
        int forwardSign = 1;    // +1 when its nose points to growing coordinates
        Heading heading = Heading::North;
    };
    int cellIndex(const Lane& lane, int along) const;
    void mark(int piece, bool on);

    const SwipeLevel* level_;
    std::vector<Lane> lanes_;
    std::vector<uint8_t> low_;
    static constexpr uint8_t kEmpty = 0, kFixed = 255; // else 1 + the index of the piece on the cell
    std::vector<uint8_t> fixed_;    // kFixed where an obstacle or hurdle stands, else kEmpty
    std::vector<uint8_t> taken_;    // fixed_ plus the pieces on the lot
};

// Plays a move list on the level. The replay stops at the first move on a piece that is unknown or has
// already left; moves that change nothing are allowed (they still cost a swipe in the game).
struct SwipeReplay {
    bool allLeft = false;
    int movesPlayed = 0;
    int idleMoves = 0;
    std::string problem;            // empty unless a move could not be played
    std::vector<GridCell> swept;    // every cell a piece covered while on the lot, start cells included
};
SwipeReplay replaySwipeMoves(const SwipeLevel& level, std::span<const SwipeMove> moves);

// The first pedestrian whose walk crosses a swept cell, or -1.
int pedestrianInTheWay(const SwipeLevel& level, std::span<const GridCell> swept);

} // namespace content
