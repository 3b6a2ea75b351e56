// Broadphase: a uniform grid over world space, stored as a hash of occupied cells, rebuilt each step.
// Each box is entered in every cell it covers; the cell size follows the median box so a cell holds a
// few boxes whatever the world's scale. Pairs are gathered cell by cell, so memory is read in runs; a
// pair that shares several cells is kept only in the cell holding the lowest corner of the two boxes'
// intersection, so each pair comes once. Boxes that would cover too many cells (ground planes, long
// roads) stay out of the grid and are checked against every box, which is cheap while they are few.
// A few boxes (a lot's worth) skip the grid: sorted along the axis they spread most on, kept in their
// order from call to call so that the sort has little to do, and swept.
#pragma once

#include "platform/physics/shape.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine::physics {

class SpatialHash {
  public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    // Every pair (i, j), i < j, of items whose boxes overlap, sorted; items are indexes into `boxes`,
    // and those whose `active` byte is 0 are left out. With `groups` and `meets` (one mask an item, such
    // as a layer's bit and the layers it meets; symmetric), only pairs where meets[i] & groups[j]: most
    // boxes that touch on a lot are on layers that never meet. The result is valid until the next call.
    const std::vector<Pair>& overlappingPairs(std::span<const Aabb> boxes,
                                              std::span<const std::uint8_t> active,
                                              std::span<const std::uint32_t> groups = {},
                                              std::span<const std::uint32_t> meets = {});

  private:
    struct Cell {
        std::int32_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    // The box rides along so that a cell's run of entries is all that a cell needs to read.
    struct Entry {
        Aabb box;
        Cell cell;
        std::uint32_t item;
    };

    // A box's lower bound along the sweep axis, with the item it belongs to.
    struct Bound {
        float low;
        std::uint32_t item;
    };

    // A box of the sweep with what testing it against another reads.
    struct Swept {
        Aabb box;
        float low, high; // along the sweep axis
        std::uint32_t item, group, meets;
    };

    void sweepPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> active);
    void chooseCells(std::span<const Aabb> boxes, std::span<const std::uint8_t> active);
    void fillBuckets(std::span<const Aabb> boxes, std::span<const std::uint8_t> active);
    void pairsInBuckets();
    void pairsWithOversized(std::span<const Aabb> boxes, std::span<const std::uint8_t> active);
    void sortPairs(std::size_t itemCount);
    bool meet(std::uint32_t a, std::uint32_t b) const {
        return groups_.empty() || (meets_[a] & groups_[b]) != 0;
    }
    Cell cellOf(const Vec3& p) const;
    std::uint32_t bucketOf(const Cell& c) const;

    Vec3 inverseCellSize_{1, 1, 1}; // 0 along an axis that is not cut
    std::uint32_t bucketMask_ = 0;
    std::vector<std::uint32_t> bucketStart_; // entries of bucket b: [bucketStart_[b], bucketStart_[b + 1])
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> oversized_; // ascending
    std::vector<std::uint8_t> isOversized_;
    std::vector<Pair> pairs_;
    std::span<const std::uint32_t> groups_, meets_; // of the call in progress
    // Reused from step to step.
    std::vector<float> sizes_;
    std::vector<Entry> unsorted_;
    std::vector<std::uint32_t> cursor_;
    std::vector<Pair> unsortedPairs_;
    std::vector<Bound> sorted_; // the sweep's, in the last call's order
    std::vector<std::uint8_t> isSorted_;
    std::vector<Swept> swept_;
};

} // namespace engine::physics
