// The WebAssembly build prints and reads floats through float_chars.h; the stored settings, state dumps
// and scripts of both builds only match if it agrees with the native library to the byte.
#include "platform/backend/web/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fc = engine::web::floatchars;

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value. 64 characters are ample for that.
template <class T>
std::string native(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string ours(T v) {
    char buf[64];
    auto r = fc::toChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// Copies the bytes, since reading an integer through a float pointer would be undefined. A float
// takes the low 32 bits of the pattern.
template <class T>
T fromBits(std::uint64_t bits) {
    T v;
    if constexpr (sizeof(T) == 4) {
        std::uint32_t b = std::uint32_t(bits);
        std::memcpy(&v, &b, 4);
    } else {
        std::memcpy(&v, &bits, 8);
    }
    return v;
}

TEST(FloatChars, PrintsAsTheNativeLibraryDoes) {
    // Includes both zeros, the sizes around which plain digits give way to an exponent, the
    // smallest and largest values, and integers that do not fit: 9007199254740993 is 2^53 + 1 and
    // is stored as 9007199254740992. Comparing text also tells -0 from 0, which comparing numbers
    // would not.
    const std::vector<double> doubles = {0.0, -0.0, 1, -1, 0.1, 0.3, 1.0 / 3, 100, 1234.5, 1e15, 1e16, 1e20, 1e21,
                                         1e22, 123456789012345678.0, 9007199254740993.0, 1e-4, 1e-5, 0.001, 5e-324,
                                         std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};
    for (double d : doubles) EXPECT_EQ(ours(d), native(d)) << d;
    const std::vector<float> floats = {0.0f, -0.0f, 1, 0.1f, 48.1245f, 85.2937f, 123456792.0f, 1e10f, 3e38f,
                                       16777217.0f, 1e-3f, 1e-45f, std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    for (float f : floats) EXPECT_EQ(ours(f), native(f)) << f;
    EXPECT_EQ(ours(std::numeric_limits<double>::quiet_NaN()), native(std::numeric_limits<double>::quiet_NaN()));

    // Random bit patterns cover every exponent, and whole and short values like those in stored files.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        float f = fromBits<float>(random());
        double d = fromBits<double>(random());
        if (!std::isnan(f)) {
            ASSERT_EQ(ours(f), native(f));
        }
        if (!std::isnan(d)) {
            ASSERT_EQ(ours(d), native(d));
        }
        // Whole numbers from -50000000 to 49999999. Beyond 2^24 = 16777216 a float cannot hold
        // them all, so some are rounded before printing.
        float whole = float(std::int64_t(random() % 100000000) - 50000000);
        ASSERT_EQ(ours(whole), native(whole));
        // Steps of a thousandth from -1000 to 1000: a remainder of 1234567 gives 234.567.
        double decimal = double(std::int64_t(random() % 2000001) - 1000000) / 1000.0;
        ASSERT_EQ(ours(decimal), native(decimal));
    }
}

TEST(FloatChars, TooSmallABufferIsRefused) {
    char buf[3];
    // 1234.5 takes six characters and there is room for three. The result must then point to the
    // end of the buffer, as to_chars does.
    auto r = fc::toChars(buf, buf + sizeof buf, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

template <class T>
void expectReadsAlike(const std::string& t) {
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // Both start from the same odd value because from_chars leaves its target alone when it fails.
    // A reader that wrote something anyway would differ from 42.
    T nativeValue = 42, ourValue = 42;
    auto n = std::from_chars(b, e, nativeValue);
    auto o = fc::fromChars(b, e, ourValue);
    EXPECT_EQ(o.ec, n.ec);
    EXPECT_EQ(o.ptr - b, n.ptr - b);
    // NaN is unequal even to itself, so for it only the error code and the end position are
    // compared.
    if (!std::isnan(nativeValue)) {
        EXPECT_EQ(ourValue, nativeValue);
    }
}

TEST(FloatChars, ReadsAsTheNativeLibraryDoes) {
    // Many of these are read in part or not at all: "12abc" stops after two characters, "1e+x"
    // reads as 1, and a leading plus or space is refused. 3.4028236e38 fits a double but is too
    // large for a float.
    const std::vector<std::string> texts = {"0", "-0", "1", "1.5", ".5", "5.", "-.5e3", "1e5", "1E-5", "1e", "1e+",
                                            "1e+x", "12abc", "", "-", "+1", " 1", ".", "e5", "inf", "-INF",
                                            "infinity", "infinit", "nan", "NaN(123)", "nan(", "0x10", "1e999",
                                            "-1e999", "1e-999", "3.4028236e38", "85.2937", "0.30000000000000004"};
    for (const std::string& t : texts) {
        SCOPED_TRACE("\"" + t + "\"");
        expectReadsAlike<double>(t);
        expectReadsAlike<float>(t);
    }
}

} // namespace
