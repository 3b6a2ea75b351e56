// A* over packed positions (four bits a piece). The estimate is the number of pieces still on the lot
// (each needs its own leaving swipe) plus the groups of pieces that no order of leaving swipes clears
// (each needs a swipe that slides one of them aside). It never overestimates, but it can drop by more
// than one in a swipe, so states are reopened when reached more cheaply and the search ends when a
// goal is taken from the queue. Swipes that move nothing are never tried: they only waste a move.
#include "levels/swipe/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace content {

namespace {

struct Key {
    std::array<uint64_t, (swipe_limits::kMaxPieces + 15) / 16> words{};
    bool operator==(const Key&) const = default;
};

int slotOf(const Key& k, int i) {
    return static_cast<int>((k.words[static_cast<size_t>(i / 16)] >> ((i % 16) * 4)) & 0xF);
}

Key withSlot(Key k, int i, int value) {
    uint64_t& word = k.words[static_cast<size_t>(i / 16)];
    const int shift = (i % 16) * 4;
    word = (word & ~(uint64_t{0xF} << shift)) | (static_cast<uint64_t>(value) << shift);
    return k;
}

uint64_t hashKey(const Key& k) {
    uint64_t h = 0x632BE59BD9B4E019ull;
    for (uint64_t w : k.words) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

struct Node {
    Key key;
    uint32_t parent = UINT32_MAX;
    uint16_t g = 0;
    uint16_t h = kUnknown; // the estimate, once worked out
    uint8_t piece = 0;
    uint8_t backward = 0;
    static constexpr uint16_t kUnknown = UINT16_MAX;
};

// Open addressing over indices into the node list; never shrinks.
class NodeIndex {
public:
    NodeIndex() : slots_(1u << 16, kEmpty) {}
    // The node index stored under key, or kEmpty.
    uint32_t find(const Key& key, const std::vector<Node>& nodes) const {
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
    void place(uint32_t index, const std::vector<Node>& nodes) {
        size_t s = hashKey(nodes[index].key) & (slots_.size() - 1);
        while (slots_[s] != kEmpty) s = (s + 1) & (slots_.size() - 1);
        slots_[s] = index;
    }
    void grow(const std::vector<Node>& nodes) {
        std::vector<uint32_t> old(slots_.size() * 2, kEmpty);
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

struct SwipeSearch::Work {
    Work(const SwipeLevel& l, const SolveLimits& lim) : level(l), limits(lim), board(level), n(board.pieceCount()) {}

    // Buckets by f; each is a stack, so ties go to the deepest state, which reaches goals sooner. An entry
    // keeps the cost it was queued with, so that one superseded by a cheaper way is recognised.
    struct Entry {
        uint32_t node;
        uint16_t g;
    };

    const SwipeLevel level; // the board points into it
    const SolveLimits limits;
    SwipeBoard board;
    const int n;
    std::vector<Node> nodes;
    NodeIndex index;
    std::vector<std::vector<Entry>> open;
    std::array<uint8_t, swipe_limits::kMaxPieces> lows{};
    size_t f = 0;
    bool finished = false;
    SolveResult result;

    void start() {
        if (n > swipe_limits::kMaxPieces) return finish(SolveStatus::NoSolution);
        for (int i = 0; i < n; ++i)
            if (board.walledIn(i)) return finish(SolveStatus::NoSolution); // can never leave
        Key first;
        for (int i = 0; i < n; ++i) first = withSlot(first, i, board.low(i));
        nodes.push_back({first});
        index.insert(0, nodes);
        push(0, static_cast<size_t>(n));
    }

    void finish(SolveStatus status) {
        result.status = status;
        result.nodes = nodes.size();
        finished = true;
    }

    void push(uint32_t i, size_t bucket) {
        if (open.size() <= bucket) open.resize(bucket + 1);
        open[bucket].push_back({i, nodes[i].g});
    }

    void load(const Key& k) {
        for (int i = 0; i < n; ++i) lows[static_cast<size_t>(i)] = static_cast<uint8_t>(slotOf(k, i));
        board.setLows(std::span(lows.data(), static_cast<size_t>(n)));
    }

    void advance(size_t states) {
        for (size_t taken = 0; !finished && taken < states;) {
            if (f >= open.size() || f > static_cast<size_t>(limits.maxSwipes)) return finish(SolveStatus::NoSolution);
            if (open[f].empty()) {
                ++f;
                continue;
            }
            ++taken;
            const Entry entry = open[f].back();
            open[f].pop_back();
            take(entry);
        }
    }

    void take(const Entry& entry) {
        const uint32_t current = entry.node;
        if (nodes[current].g != entry.g) return; // reached more cheaply since
        const Key key = nodes[current].key;
        const int g = nodes[current].g;
        load(key);
        const int onLot = board.piecesOnLot();
        if (nodes[current].h == Node::kUnknown) {
            const int stuck = board.stuckGroups();
            if (stuck == SwipeBoard::kWalledIn) return; // cannot happen past the start's check; a dead end
            nodes[current].h = static_cast<uint16_t>(onLot + stuck);
        }
        const size_t estimate = static_cast<size_t>(g) + nodes[current].h;
        if (estimate > f) {
            push(current, estimate); // the estimate learnt more since it was queued
            return;
        }
        if (nodes[current].h == 0) {
            for (uint32_t i = current; nodes[i].parent != UINT32_MAX; i = nodes[i].parent)
                result.moves.push_back(
                    {nodes[i].piece, nodes[i].backward ? SwipeDirection::Backward : SwipeDirection::Forward});
            std::reverse(result.moves.begin(), result.moves.end());
            return finish(SolveStatus::Solved);
        }
        ++result.expanded;
        for (int i = 0; i < n; ++i) {
            if (!board.onLot(i)) continue;
            for (int d = 0; d < 2; ++d) {
                const SwipeBoard::Drive drive = board.preview(i, d ? SwipeDirection::Backward : SwipeDirection::Forward);
                if (!drive.moved()) continue;
                const Key next = withSlot(key, i, drive.to);
                uint32_t at = index.find(next, nodes);
                if (at != NodeIndex::kEmpty && nodes[at].g <= g + 1) continue;
                if (at == NodeIndex::kEmpty) {
                    if (nodes.size() >= limits.maxNodes) return finish(SolveStatus::LimitReached);
                    at = static_cast<uint32_t>(nodes.size());
                    nodes.push_back({next});
                    index.insert(at, nodes);
                }
                Node& child = nodes[at];
                child.parent = current;
                child.g = static_cast<uint16_t>(g + 1);
                child.piece = static_cast<uint8_t>(i);
                child.backward = static_cast<uint8_t>(d);
                // Until the child's own estimate is worked out, its pieces on the lot bound it from below;
                // a child is never queued below its parent, which keeps the queue's order (pathmax).
                const int bound = child.h == Node::kUnknown ? onLot - (drive.left() ? 1 : 0) : child.h;
                push(at, std::max(f, static_cast<size_t>(g + 1 + bound)));
            }
        }
    }
};

SwipeSearch::SwipeSearch(const SwipeLevel& level, const SolveLimits& limits)
    : work_(std::make_unique<Work>(level, limits)) {
    work_->start();
}

SwipeSearch::~SwipeSearch() = default;

bool SwipeSearch::advance(size_t states) {
    work_->advance(states);
    return work_->finished;
}

bool SwipeSearch::done() const { return work_->finished; }

const SolveResult& SwipeSearch::result() const { return work_->result; }

SolveResult solveSwipeLevel(const SwipeLevel& level, const SolveLimits& limits) {
    SwipeSearch search(level, limits);
    while (!search.advance(SIZE_MAX)) {
    }
    return search.result();
}

} // namespace content
