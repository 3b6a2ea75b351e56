// Messages put together from parts by appending: avoids a false -Wrestrict alarm of g++ 12 on
// "literal" + std::string chains.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace content {

inline void appendPart(std::string& s, std::string_view v) { s.append(v); }
template <std::integral T>
void appendPart(std::string& s, T v) { s.append(std::to_string(v)); }

template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string s;
    (appendPart(s, parts), ...);
    return s;
}

} // namespace content
