/*
 * Formats a float independently of the locale through std::to_chars, after spelling out NaN and
 * the infinities itself.
 */
#include "swipe/number_text.h"

#include <charconv>
#include <cmath>

namespace Game {

std::string numberText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so r.ptr marks the end of the text.
    return std::string(buffer, r.ptr);
}

} // namespace Game
