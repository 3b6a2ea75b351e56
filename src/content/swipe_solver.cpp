// A* over packed positions (four bits a piece). The estimate is the number of pieces still on the lot,
// plus one when none of them can leave with the next swipe: each piece needs its own leaving swipe, and
// a lot where nothing can leave needs at least one swipe that clears the way. Both parts drop by at most
// one a swipe, so the estimate is consistent and the first goal reached is a shortest solution.
// Swipes that move nothing are never tried: they only waste a move.
#include "content/swipe_solver.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace content {

namespace {

// Sixteen pieces share a word, and the size rounds up, so 17 pieces would need two words. Equality
// compares whole words, unused slots included, so keys for one level may differ only in slots
// below its piece count; the rest stay zero.
struct Key {
    std::array<uint64_t, (swipe_limits::kMaxPieces + 15) / 16> words{};
    bool operator==(const Key&) const = default;
};

int slotOf(const Key& k, int i) {
    return static_cast<int>((k.words[static_cast<size_t>(i / 16)] >> ((i % 16) * 4)) & 0xF);
}

// Works on its own copy, so the caller's key is untouched. The value must lie in 0 to 15: a larger
// one would spill into the next piece's bits. Piece 17 sits in word 1 at shift 4.
Key withSlot(Key k, int i, int value) {
    uint64_t& word = k.words[static_cast<size_t>(i / 16)];
    const int shift = (i % 16) * 4;
    word = (word & ~(uint64_t{0xF} << shift)) | (static_cast<uint64_t>(value) << shift);
    return k;
}

// The table uses only the low bits of the result. Multiplying carries bits upward only, so the
// closing shifts fold the high half back down; without them, pieces in high slots would barely
// affect the position.
uint64_t hashKey(const Key& k) {
    uint64_t h = 0x632BE59BD9B4E019ull;
    for (uint64_t w : k.words) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// The best known way to one position: piece and backward are the swipe that led here from parent.
// A parent of UINT32_MAX marks the start, where the walk back in finish() stops.
struct Node {
    Key key;
    uint32_t parent = UINT32_MAX;
    uint16_t g = 0;
    uint8_t piece = 0;
    uint8_t backward = 0;
    bool closed = false;
};

// Open addressing over indices into the node list; never shrinks.
class NodeIndex {
public:
    // The slot count must stay a power of two, because the probes wrap with a mask instead of a
    // remainder. Doubling in grow() keeps that true.
    NodeIndex() : slots_(1u << 16, kEmpty) {}
    // The node index stored under key, or kEmpty.
    uint32_t find(const Key& key, const std::vector<Node>& nodes) const {
        // Ends because insert() keeps at least half of the slots empty, so a probe for an absent
        // key runs into kEmpty.
        for (size_t s = hashKey(key) & (slots_.size() - 1);; s = (s + 1) & (slots_.size() - 1)) {
            const uint32_t i = slots_[s];
            if (i == kEmpty || nodes[i].key == key) return i;
        }
    }
    void insert(uint32_t index, const std::vector<Node>& nodes) {
        if ((count_ + 1) * 2 > slots_.size()) grow(nodes);
        place(index, nodes);
        ++count_;
    }
    static constexpr uint32_t kEmpty = UINT32_MAX;

private:
    // Does not look for duplicates, so a key must be inserted once only; the solver calls find()
    // first. It leaves count_ alone, which lets grow() reuse it for entries already counted.
    void place(uint32_t index, const std::vector<Node>& nodes) {
        size_t s = hashKey(nodes[index].key) & (slots_.size() - 1);
        while (slots_[s] != kEmpty) s = (s + 1) & (slots_.size() - 1);
        slots_[s] = index;
    }
    void grow(const std::vector<Node>& nodes) {
        std::vector<uint32_t> old(slots_.size() * 2, kEmpty);
        // After the swap, slots_ is the larger empty table and old holds the entries. Each is
        // placed again because the wider mask can change its home slot.
        old.swap(slots_);
        for (uint32_t i : old)
            if (i != kEmpty) place(i, nodes);
    }
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

} // namespace

const char* solveStatusName(SolveStatus status) {
    switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::NoSolution: return "no solution";
    case SolveStatus::LimitReached: return "search limit reached";
    }
    return "?";
}

SolveResult solveSwipeLevel(const SwipeLevel& level, const SolveLimits& limits) {
    SolveResult result;
    SwipeBoard board(level);
    const int n = board.pieceCount();
    // Must come before any key is built: the keys and the fixed arrays below have room for
    // kMaxPieces only.
    if (n > swipe_limits::kMaxPieces) return result;
    for (int i = 0; i < n; ++i)
        if (board.walledIn(i)) return result; // can never leave: no solution

    Key start;
    for (int i = 0; i < n; ++i) start = withSlot(start, i, board.low(i));
    Key goal;
    for (int i = 0; i < n; ++i) goal = withSlot(goal, i, SwipeBoard::kGone);

    std::vector<Node> nodes;
    NodeIndex index;
    // Buckets by f; each is a stack, so ties go to the deepest state, which reaches goals sooner.
    std::vector<std::vector<uint32_t>> open;
    // Resizing can move the buckets, so the main loop indexes open[f] afresh each time and holds
    // no reference to it.
    auto push = [&](uint32_t i, int f) {
        if (open.size() <= static_cast<size_t>(f)) open.resize(static_cast<size_t>(f) + 1);
        open[static_cast<size_t>(f)].push_back(i);
    };
    auto onLot = [&](const Key& k) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += slotOf(k, i) != SwipeBoard::kGone;
        return count;
    };
    auto finish = [&](uint32_t last) {
        for (uint32_t i = last; nodes[i].parent != UINT32_MAX; i = nodes[i].parent)
            result.moves.push_back({nodes[i].piece, nodes[i].backward ? SwipeDirection::Backward
                                                                      : SwipeDirection::Forward});
        std::reverse(result.moves.begin(), result.moves.end());
        result.status = SolveStatus::Solved;
        result.nodes = nodes.size();
    };

    nodes.push_back({start});
    index.insert(0, nodes);
    // A level without pieces has equal start and goal keys, and is solved with no moves.
    if (start == goal) {
        finish(0);
        return result;
    }
    push(0, n);
    std::array<uint8_t, swipe_limits::kMaxPieces> lows{};
    // Children never land in a bucket below the current one, so a single upward pass is enough.
    // Buckets beyond maxSwipes stay unopened, and the status then remains as it began.
    for (size_t f = 0; f < open.size() && f <= static_cast<size_t>(limits.maxSwipes); ++f) {
        while (!open[f].empty()) {
            const uint32_t current = open[f].back();
            open[f].pop_back();
            Node& node = nodes[current];
            if (node.closed || static_cast<size_t>(node.g) + static_cast<size_t>(onLot(node.key)) > f) continue;
            // Copied out of the node because adding children can reallocate nodes and leave the
            // reference dangling.
            const Key key = node.key;
            const int g = node.g;
            for (int i = 0; i < n; ++i) lows[static_cast<size_t>(i)] = static_cast<uint8_t>(slotOf(key, i));
            board.setLows(std::span(lows.data(), static_cast<size_t>(n)));

            // Entry 2i is piece i forward and 2i+1 backward. All previews are made before
            // expanding, since canLeave needs every one; entries of departed pieces are not
            // filled, and the second loop skips the same pieces.
            std::array<SwipeBoard::Drive, 2 * swipe_limits::kMaxPieces> drives;
            bool canLeave = false;
            for (int i = 0; i < n; ++i) {
                if (!board.onLot(i)) continue;
                for (int d = 0; d < 2; ++d) {
                    SwipeBoard::Drive& drive = drives[static_cast<size_t>(2 * i + d)];
                    drive = board.preview(i, d ? SwipeDirection::Backward : SwipeDirection::Forward);
                    canLeave = canLeave || drive.left();
                }
            }
            const int remaining = onLot(key);
            // With g 4 and 3 pieces left, a blocked position popped from bucket 7 moves to bucket
            // 8. Popped there, 4 + 3 no longer equals f, so it is expanded.
            if (!canLeave && static_cast<size_t>(g + remaining) == f) {
                push(current, static_cast<int>(f) + 1); // the estimate learnt one more
                continue;
            }
            nodes[current].closed = true;
            ++result.expanded;
            for (int i = 0; i < n; ++i) {
                if (!board.onLot(i)) continue;
                for (int d = 0; d < 2; ++d) {
                    const SwipeBoard::Drive& drive = drives[static_cast<size_t>(2 * i + d)];
                    if (!drive.moved()) continue;
                    const Key next = withSlot(key, i, drive.to);
                    const uint32_t found = index.find(next, nodes);
                    // A closed position already has its shortest path, and an equal g brings
                    // nothing new.
                    if (found != NodeIndex::kEmpty && (nodes[found].closed || nodes[found].g <= g + 1)) continue;
                    Node child{next, current, static_cast<uint16_t>(g + 1), static_cast<uint8_t>(i),
                               static_cast<uint8_t>(d)};
                    uint32_t at = found;
                    if (found == NodeIndex::kEmpty) {
                        if (nodes.size() >= limits.maxNodes) {
                            result.status = SolveStatus::LimitReached;
                            result.nodes = nodes.size();
                            return result;
                        }
                        at = static_cast<uint32_t>(nodes.size());
                        nodes.push_back(child);
                        index.insert(at, nodes);
                    } else {
                        // The key is unchanged, so the table entry remains valid. The older queue
                        // entry stays behind and is skipped once this node is closed.
                        nodes[found] = child;
                    }
                    if (next == goal) {
                        finish(at);
                        return result;
                    }
                    // With g 2 and 3 pieces left, a leaving swipe puts the child in bucket 5, and
                    // one that only moves a piece in bucket 6.
                    push(at, g + 1 + remaining - (drive.left() ? 1 : 0));
                }
            }
        }
    }
    result.nodes = nodes.size();
    return result;
}

} // namespace content
