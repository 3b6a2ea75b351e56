// Messages put together from parts by appending: avoids a false -Wrestrict alarm of g++ 12 on
// "literal" + std::string chains.
#pragma once

#include <concepts>
#include <cstdio>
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

} // namespace content
