// Messages put together from parts by appending: avoids a false -Wrestrict alarm of g++ 12 on
// "literal" + std::string chains.
#pragma once

#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace content {

inline void appendPart(std::string& s, std::string_view v) { s.append(v); }
template <std::integral T>
void appendPart(std::string& s, T v) { s.append(std::to_string(v)); }
// Shortest form that keeps six significant digits ("2.5", not "2.500000").
template <std::floating_point T>
void appendPart(std::string& s, T v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    s.append(buffer);
}

template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string s;
    (appendPart(s, parts), ...);
    return s;
}

// Two decimals, as the shipped level files and their messages write numbers.
inline std::string decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// Two decimals, or as many digits as it takes to read back exactly, so a written level loads equal.
inline std::string exactDecimal(float v) {
    std::string two = decimal(v);
    if (std::strtof(two.c_str(), nullptr) == v) return two;
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    return text;
}

// Both modes name a level's file by its 0-based index: "level_007.json".
inline std::string levelFileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.json", index);
    return name;
}

} // namespace content
