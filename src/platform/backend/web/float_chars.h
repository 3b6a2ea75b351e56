// Shortest round-trip printing and general-format reading of float and double, written over printf
// and strtod, for a libc++ without floating-point <charconv> (the WebAssembly build's, through
// compat/charconv). Output and errors follow the standard's plain to_chars and from_chars, so the
// tests can hold them against the native library's.
#pragma once

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::web::floatchars {

// The shortest digits that read back as `value` (finite, non-zero, positive) and the decimal exponent
// of the first one.
template <class T>
inline void shortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, double(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float))
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == value) break;
    }
    const char* e = std::strchr(buf, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// As the standard asks of the plain overload: fixed or scientific notation, whichever is shorter,
// fixed on a tie; a whole number too long for its shortest digits is printed exactly.
template <class T>
inline std::to_chars_result toChars(char* first, char* last, T value) {
    std::string out;
    if (std::signbit(value) && !std::isnan(value)) out += '-';
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += '0';
    } else {
        std::string digits;
        int e = 0;
        shortestDigits(std::fabs(value), digits, e);
        const int n = int(digits.size());
        std::string exp = std::to_string(e < 0 ? -e : e);
        if (exp.size() < 2) exp.insert(0, "0");
        const int sciLength = n + (n > 1 ? 1 : 0) + 2 + int(exp.size());
        const int fixedLength = e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n - e + 1;
        if (fixedLength <= sciLength) {
            if (e >= n - 1) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.0f", std::fabs(double(value)));
                out += buf;
            } else if (e >= 0) {
                out += digits.substr(0, size_t(e) + 1) + "." + digits.substr(size_t(e) + 1);
            } else {
                out += "0." + std::string(size_t(-e - 1), '0') + digits;
            }
        } else {
            out += digits[0];
            if (n > 1) out += "." + digits.substr(1);
            out += e < 0 ? "e-" : "e+";
            out += exp;
        }
    }
    if (out.size() > size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

// The general format: an optional minus, digits with an optional point, an optional exponent; or
// inf, infinity, nan, nan(...). Returns the end of the longest such text, or `first` when none.
inline const char* matchNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithNoCase(p, last, "infinity")) return p + 8;
    if (startsWithNoCase(p, last, "inf")) return p + 3;
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    int mantissaDigits = 0;
    while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
inline std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    const char* end = matchNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    std::string text(first, end);
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float))
        parsed = std::strtof(text.c_str(), nullptr);
    else
        parsed = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

} // namespace engine::web::floatchars
