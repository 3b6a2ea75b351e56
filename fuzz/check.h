// What a fuzz target asserts: a broken property aborts, which libFuzzer reports as a crash with the input.
#pragma once

#include <cstdlib>

namespace fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace fuzz
