// Counts the heap allocations of the benchmark binary (every form of operator new), so a benchmark
// can report how many a piece of code makes.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

} // namespace bench
