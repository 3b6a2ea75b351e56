#include "platform/physics/spatial_hash.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Boxes covering more cells than this are checked against everything instead.
constexpr std::int64_t kMaxCellsPerBox = 64;
// Cell coordinates are clamped so that far or huge boxes still give valid integers.
constexpr float kCellLimit = 1 << 19;
// Up to this many active boxes, sorting and sweeping beats filling the grid.
constexpr std::size_t kMaxSwept = 160;

// Aabb::overlaps without a branch.
bool overlapping(const Aabb& a, const Aabb& b) {
    return (a.min.x < b.max.x) & (b.min.x < a.max.x) & (a.min.y < b.max.y) & (b.min.y < a.max.y) &
           (a.min.z < b.max.z) & (b.min.z < a.max.z);
}

std::uint32_t nextPowerOfTwo(std::size_t n) {
    std::uint32_t p = 16;
    while (p < n)
        p <<= 1;
    return p;
}

} // namespace

SpatialHash::Cell SpatialHash::cellOf(const Vec3& p) const {
    auto coord = [](float v, float inverseSize) {
        if (inverseSize == 0) return std::int32_t{0};
        float s = v * inverseSize;
        if (!(s > -kCellLimit)) s = -kCellLimit;
        if (s > kCellLimit) s = kCellLimit;
        return static_cast<std::int32_t>(std::floor(s));
    };
    return {coord(p.x, inverseCellSize_.x), coord(p.y, inverseCellSize_.y), coord(p.z, inverseCellSize_.z)};
}

std::uint32_t SpatialHash::bucketOf(const Cell& c) const {
    std::uint32_t h = static_cast<std::uint32_t>(c.x) * 73856093u ^
                      static_cast<std::uint32_t>(c.y) * 19349663u ^
                      static_cast<std::uint32_t>(c.z) * 83492791u;
    return (h ^ (h >> 15)) & bucketMask_;
}

const std::vector<SpatialHash::Pair>& SpatialHash::overlappingPairs(std::span<const Aabb> boxes,
                                                                    std::span<const std::uint8_t> active,
                                                                    std::span<const std::uint32_t> groups,
                                                                    std::span<const std::uint32_t> meets) {
    groups_ = groups.size() == boxes.size() && meets.size() == boxes.size()
                  ? groups
                  : std::span<const std::uint32_t>{};
    meets_ = meets;
    unsortedPairs_.clear();
    if (static_cast<std::size_t>(std::count_if(active.begin(), active.end(), [](std::uint8_t a) { return a != 0; })) <= kMaxSwept) {
        sweepPairs(boxes, active);
    } else {
        chooseCells(boxes, active);
        fillBuckets(boxes, active);
        pairsInBuckets();
        pairsWithOversized(boxes, active);
    }
    sortPairs(boxes.size());
    return pairs_;
}

void SpatialHash::sweepPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> active) {
    // A box whose layer meets none of the layers present, and that no layer present meets, has no
    // pair: it stays out (the bodies' own hit boxes, while nothing they meet is on the lot).
    std::uint32_t present = ~0u, sought = ~0u;
    if (!groups_.empty()) {
        present = sought = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!active[i]) continue;
            present |= groups_[i];
            sought |= meets_[i];
        }
    }
    auto pairable = [&](std::size_t i) {
        return active[i] != 0 && (groups_.empty() || (meets_[i] & present) != 0 || (groups_[i] & sought) != 0);
    };
    // The axis along which the boxes spread most cuts the most pairs.
    Vec3 lowest{kCellLimit, kCellLimit, kCellLimit}, highest = -lowest;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!pairable(i)) continue;
        lowest = minVec(lowest, boxes[i].min);
        highest = maxVec(highest, boxes[i].min);
    }
    Vec3 spread = highest - lowest;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Last call's order, less the boxes gone, plus the new ones at the end. A box with a NaN overlaps
    // nothing and would upset the order, so it stays out.
    isSorted_.resize(boxes.size(), 0);
    auto take = [&](std::uint32_t i) { return pairable(i) && !std::isnan(boxes[i].min[axis]); };
    std::size_t kept = 0;
    for (const Bound& b : sorted_) {
        if (b.item < boxes.size() && take(b.item)) {
            sorted_[kept++] = {boxes[b.item].min[axis], b.item};
        } else if (b.item < boxes.size()) {
            isSorted_[b.item] = 0;
        }
    }
    sorted_.resize(kept);
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (isSorted_[i] || !take(i)) continue;
        isSorted_[i] = 1;
        sorted_.push_back({boxes[i].min[axis], i});
    }
    // Insertion sort: boxes move little between steps, so each moves a place or two at most.
    for (std::size_t k = 1; k < sorted_.size(); ++k) {
        Bound b = sorted_[k];
        std::size_t m = k;
        for (; m > 0 && b.low < sorted_[m - 1].low; --m)
            sorted_[m] = sorted_[m - 1];
        sorted_[m] = b;
    }
    // In sweep order, each with what the test of a pair reads, so the sweep reads memory in a run.
    swept_.resize(sorted_.size());
    for (std::size_t k = 0; k < sorted_.size(); ++k) {
        const std::uint32_t i = sorted_[k].item;
        const Aabb& box = boxes[i];
        swept_[k] = {box, sorted_[k].low, box.max[axis], i, groups_.empty() ? ~0u : groups_[i],
                     groups_.empty() ? ~0u : meets_[i]};
    }
    // A box meets those after it whose lower bound lies below its upper one, and no others further on.
    // Each of those is written down and kept only when it meets: whether it does is as good as random,
    // so a branch on it would be mispredicted half the time.
    const std::size_t n = swept_.size();
    std::size_t count = unsortedPairs_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Swept& a = swept_[k];
        if (unsortedPairs_.size() < count + n) unsortedPairs_.resize(count + n);
        Pair* out = unsortedPairs_.data() + count;
        for (std::size_t m = k + 1; m < n && swept_[m].low < a.high; ++m) {
            const Swept& b = swept_[m];
            *out = std::minmax(a.item, b.item);
            out += ((a.meets & b.group) != 0) & overlapping(a.box, b.box);
        }
        count = static_cast<std::size_t>(out - unsortedPairs_.data());
    }
    unsortedPairs_.resize(count);
}

void SpatialHash::chooseCells(std::span<const Aabb> boxes, std::span<const std::uint8_t> active) {
    // Cell edge: twice the median of the boxes' longest sides, so most boxes cover one or two cells a way.
    // An axis along which the whole world is hardly wider than a cell is not cut at all: a flat lot then
    // makes a flat grid, and boxes resting on a cell border do not count twice.
    sizes_.clear();
    Vec3 lowest{kCellLimit, kCellLimit, kCellLimit}, highest = -lowest;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!active[i]) continue;
        Vec3 size = boxes[i].max - boxes[i].min;
        sizes_.push_back(std::max({size.x, size.y, size.z}));
        lowest = minVec(lowest, boxes[i].min);
        highest = maxVec(highest, boxes[i].max);
    }
    float cellSize = 1;
    if (!sizes_.empty()) {
        auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        cellSize = std::max(*middle * 2.0f, 1e-3f);
    }
    for (int axis = 0; axis < 3; ++axis)
        inverseCellSize_[axis] = highest[axis] - lowest[axis] <= 2 * cellSize ? 0.0f : 1.0f / cellSize;
}

void SpatialHash::fillBuckets(std::span<const Aabb> boxes, std::span<const std::uint8_t> active) {
    unsorted_.clear();
    oversized_.clear();
    isOversized_.assign(boxes.size(), 0);
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (!active[i]) continue;
        Cell lo = cellOf(boxes[i].min), hi = cellOf(boxes[i].max);
        std::int64_t cells = std::int64_t{hi.x - lo.x + 1} * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
        if (cells > kMaxCellsPerBox) {
            isOversized_[i] = 1;
            oversized_.push_back(i);
            continue;
        }
        for (std::int32_t z = lo.z; z <= hi.z; ++z)
            for (std::int32_t y = lo.y; y <= hi.y; ++y)
                for (std::int32_t x = lo.x; x <= hi.x; ++x)
                    unsorted_.push_back({boxes[i], {x, y, z}, i});
    }
    // Counting sort of the entries by bucket.
    std::uint32_t buckets = nextPowerOfTwo(unsorted_.size() * 2);
    bucketMask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    for (const Entry& e : unsorted_)
        ++bucketStart_[bucketOf(e.cell) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    entries_.resize(unsorted_.size());
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const Entry& e : unsorted_)
        entries_[cursor_[bucketOf(e.cell)]++] = e;
}

void SpatialHash::pairsInBuckets() {
    for (std::size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
        const Entry* first = entries_.data() + bucketStart_[b];
        const Entry* last = entries_.data() + bucketStart_[b + 1];
        for (const Entry* e = first; e != last; ++e) {
            for (const Entry* f = e + 1; f != last; ++f) {
                // A bucket can hold several cells.
                if (!(e->cell == f->cell) || !meet(e->item, f->item) || !e->box.overlaps(f->box)) continue;
                if (!(cellOf(maxVec(e->box.min, f->box.min)) == e->cell)) continue; // kept in another cell
                unsortedPairs_.push_back(std::minmax(e->item, f->item));
            }
        }
    }
}

void SpatialHash::pairsWithOversized(std::span<const Aabb> boxes, std::span<const std::uint8_t> active) {
    for (std::uint32_t o : oversized_) {
        for (std::uint32_t j = 0; j < boxes.size(); ++j) {
            // Two oversized boxes meet once, from the lower one.
            if (j == o || !active[j] || (isOversized_[j] && j < o) || !meet(o, j)) continue;
            if (boxes[o].overlaps(boxes[j])) unsortedPairs_.push_back(std::minmax(o, j));
        }
    }
}

void SpatialHash::sortPairs(std::size_t itemCount) {
    // Counting sort by the first item, then each item's few partners in order.
    cursor_.assign(itemCount + 1, 0);
    for (const Pair& p : unsortedPairs_)
        ++cursor_[p.first + 1];
    for (std::size_t i = 0; i < itemCount; ++i)
        cursor_[i + 1] += cursor_[i];
    pairs_.resize(unsortedPairs_.size());
    for (const Pair& p : unsortedPairs_)
        pairs_[cursor_[p.first]++] = p;
    // cursor_[i] now ends item i's run, which began where item i - 1's ended.
    std::uint32_t begin = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
        std::uint32_t end = cursor_[i];
        if (end - begin > 1) std::sort(pairs_.begin() + begin, pairs_.begin() + end);
        begin = end;
    }
}

} // namespace engine::physics
