/*
 * Pins down how JSON text is parsed, written and loaded from files. Malformed text is compared
 * with an exact line, column and message, since callers see these in the error string. Depth and
 * size limits are tried on both sides of the boundary, and one document is parsed, written and
 * parsed again to show that nothing is lost. The file tests write small files into a temporary
 * folder that the fixture makes and removes around them.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

struct BadInput {
    std::string text;
    int line, column;
    std::string message;
};

TEST(Json, MalformedInputNamesLineColumnAndProblem) {
    // The column is that of the offending character: in "[1 2]" it is 4, the '2'. At the end of
    // input it is one past the last character, so "[1, 2" gives 6. A trailing comma is reported at
    // the comma, an unclosed string at its opening quote and a bad surrogate pair at its first
    // escape.
    const BadInput cases[] = {
        {"", 1, 1, "expected a value, found end of input"},
        {"  {\"a\": 1", 1, 10, "expected ',' or '}' after an object member, found end of input"},
        {"[1, 2", 1, 6, "expected ',' or ']' after an array element, found end of input"},
        {"[1 2]", 1, 4, "expected ',' or ']' after an array element, found '2'"},
        {"{\"a\": 1,}", 1, 8, "trailing comma is not allowed"},
        {"[1,]", 1, 3, "trailing comma is not allowed"},
        {"{\"a\" 1}", 1, 6, "expected ':' after the member name, found '1'"},
        {"{a: 1}", 1, 2, "expected a member name in double quotes or '}', found 'a'"},
        {"{\"a\": tru}", 1, 7, "expected a value, found 'tru'"},
        {"[truex]", 1, 2, "expected a value, found 'truex'"},
        {"// note\n{}", 1, 1, "expected a value, found '/'"},
        {"{} x", 1, 4, "unexpected 'x' after the document"},
        {"[01]", 1, 2, "a number must not start with a leading zero"},
        {"-", 1, 2, "expected a digit after '-', found end of input"},
        {"[1.]", 1, 4, "expected a digit after the decimal point, found ']'"},
        {"1e+", 1, 4, "expected a digit in the exponent, found end of input"},
        {"[.5]", 1, 2, "expected a value, found '.'"},
        {"[1e400]", 1, 2, "number 1e400 is too large"},
        {"[\"abc", 1, 2, "string is not closed before the end of input"},
        {"\"a\\qb\"", 1, 3, "invalid escape '\\q' in a string"},
        {"\"\\u12\"", 1, 2, "a \\u escape needs four hexadecimal digits"},
        {"\"\\ud800\"", 1, 2, "unpaired surrogate in a \\u escape"},
        {"\"\\ud800\\u0041\"", 1, 2, "unpaired surrogate in a \\u escape"},
        {"\"\\udc00\"", 1, 2, "unpaired surrogate in a \\u escape"},
        {"\"a\nb\"", 1, 3, "line break in a string (write it as \\n)"},
        {"\"a\tb\"", 1, 3, "control character in a string (write it as an escape)"},
        {"\"\xC3\x28\"", 1, 2, "invalid UTF-8 in a string"},          // bad continuation
        {"\"\xC0\xAF\"", 1, 2, "invalid UTF-8 in a string"},          // overlong '/'
        {"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8 in a string"},      // encoded surrogate
        {"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8 in a string"},  // past U+10FFFF
        {"\"\xE2\x82", 1, 2, "invalid UTF-8 in a string"},            // cut in the middle
        {"[\xC3\xA9]", 1, 2, "expected a value, found a non-ASCII character"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", 1, 18, "duplicate member name \"a\""},
        {"{\n  \"width\": 8,\n  \"height\" 8\n}", 3, 12, "expected ':' after the member name, found '8'"},
        // Columns count characters: the two-byte letter is one column.
        {"[\"\xC3\xA9\", x]", 1, 7, "expected a value, found 'x'"},
    };
    for (const BadInput& c : cases) {
        json::ParseResult r = json::parse(c.text);
        // Adds the input text to failure messages from this loop, which would otherwise not tell
        // the cases apart.
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        // The full string must agree with the separate line and column fields, so both ways of
        // reading the position stay in step.
        EXPECT_EQ(r.error, "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": " + c.message);
    }
}

TEST(Json, DuplicateKeyFoundInLargeObject) {
    // Past a few members the check switches to a hash set; it must still catch the repeat.
    std::string text = "{";
    // Ends with a comma and a space, so that either a new or a repeated member can be appended.
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // The same text with a fresh name is accepted, so the refusal that follows is due to the
    // repeated name alone.
    EXPECT_TRUE(json::parse(text + "\"last\": 0}").ok());
    json::ParseResult r = json::parse(text + "\"k42\": 0}");
    EXPECT_NE(r.error.find("duplicate member name \"k42\""), std::string::npos) << r.error;
    // Keys equal after unescaping are the same key.
    EXPECT_FALSE(json::parse(R"({"a": 1, "\u0061": 2})").ok());
}

TEST(Json, NestingDepthIsLimited) {
    // Builds that many opening brackets followed by as many closing ones.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json::parse(nested(64)).ok());
    // The error points at column 65, the first bracket past the limit, so parsing stops there
    // without reading the rest.
    json::ParseResult r = json::parse(nested(65));
    EXPECT_EQ(r.error, "line 1, column 65: nesting is deeper than 64 levels");
    // Far past any native stack: must fail cleanly, not overflow.
    EXPECT_FALSE(json::parse(std::string(1'000'000, '[')).ok());
    EXPECT_FALSE(json::parse(nested(1'000'000)).ok());
    // Objects count as levels just as arrays do. The text is never closed, but the depth error
    // comes first.
    std::string objects;
    for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
    EXPECT_NE(json::parse(objects).error.find("nesting is deeper than 64 levels"), std::string::npos);

    json::Limits shallow;
    shallow.maxDepth = 2;
    // The number inside adds no level of its own: two arrays fit a limit of 2.
    EXPECT_TRUE(json::parse("[[1]]", shallow).ok());
    EXPECT_FALSE(json::parse("[[[1]]]", shallow).ok());
}

TEST(Json, InputSizeIsLimited) {
    // The two brackets and the spaces between them make exactly 8388608 bytes, the default limit,
    // which is still accepted.
    std::string big = "[" + std::string((size_t{8} << 20) - 2, ' ') + "]";
    EXPECT_TRUE(json::parse(big).ok());
    // One more space gives 8388609 bytes. The text is valid JSON, so size is the sole reason to
    // refuse it.
    big.insert(1, " ");
    json::ParseResult r = json::parse(big);
    EXPECT_EQ(r.error, "input is 8388609 bytes, more than the limit of 8388608");
    // Lines count from 1, so 0 says that the error concerns the input as a whole and has no
    // position.
    EXPECT_EQ(r.line, 0);

    json::Limits small;
    small.maxBytes = 4;
    EXPECT_TRUE(json::parse("[12]", small).ok());
    EXPECT_FALSE(json::parse("[123]", small).ok());
}

TEST(Json, ValuesAndRoundTrip) {
    const char* text = "\xEF\xBB\xBF" R"( {
        "name": "tug \"one\"\n\u00e9\ud83d\ude00",
        "zeta": [1, -0.5, 2.5e3, 1e-7, 1.7976931348623157e308, 5e-324, 1e-400, -0],
        "alpha": {"on": true, "off": false, "none": null, "list": [[], {}]}
    } )";
    json::ParseResult r = json::parse(text);
    ASSERT_TRUE(r.ok()) << r.error;
    // Refers into r, as do the references and pointers taken from it below, so r has to outlive
    // them.
    const json::Value& v = *r.value;
    ASSERT_EQ(v.asObject().size(), 3u);
    EXPECT_EQ(v.asObject()[0].key, "name"); // file order kept, not sorted
    EXPECT_EQ(v.asObject()[1].key, "zeta");
    EXPECT_EQ(v.find("name")->asString(), "tug \"one\"\n\xC3\xA9\xF0\x9F\x98\x80");
    const json::Array& numbers = v.find("zeta")->asArray();
    ASSERT_EQ(numbers.size(), 8u);
    EXPECT_EQ(numbers[1].asNumber(), -0.5);
    EXPECT_EQ(numbers[2].asNumber(), 2500.0);
    EXPECT_EQ(numbers[4].asNumber(), 1.7976931348623157e308);
    // The smallest positive double survives. The number after it, 1e-400, is too small and becomes
    // zero, while a number that is too large is an error.
    EXPECT_EQ(numbers[5].asNumber(), 5e-324);
    EXPECT_EQ(numbers[6].asNumber(), 0.0); // below the smallest double
    const json::Value* alpha = v.find("alpha");
    EXPECT_TRUE(alpha->find("on")->asBool());
    EXPECT_TRUE(alpha->find("none")->isNull());
    // A missing member gives a null pointer, so the result needs a check before use when the
    // member is optional.
    EXPECT_EQ(alpha->find("missing"), nullptr);
    // Wrong-type accessors read empty values instead of failing.
    EXPECT_EQ(alpha->asString(), "");
    EXPECT_TRUE(numbers[0].asArray().empty());

    std::string written = json::write(v);
    json::ParseResult again = json::parse(written);
    ASSERT_TRUE(again.ok()) << again.error << "\n" << written;
    // Equal values show that writing lost nothing, and the equal text below shows that a second
    // write changes nothing.
    EXPECT_EQ(*again.value, v);
    EXPECT_EQ(json::write(*again.value), written);
    EXPECT_EQ(json::write(json::Value(json::Object{{"a", json::Array{1, "\x01", nullptr}}})), R"({"a":[1,"\u0001",null]})");
}

TEST(Json, QuotedEscapesAndShortens) {
    EXPECT_EQ(json::quoted("Q"), "\"Q\"");
    EXPECT_EQ(json::quoted("a\"b\n"), R"("a\"b\n")");
    // Cut at a character boundary, never inside a UTF-8 sequence.
    EXPECT_EQ(json::quoted("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\"\xC3\xA9\xC3\xA9\"...");
}

// The folder is made before and deleted with its contents after each test, so no file carries
// over.
class JsonFile : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hx_json_test";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the path is returned. Binary mode keeps the byte counts exact.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST_F(JsonFile, LoadReportsMissingUnreadableAndTooLarge) {
    EXPECT_EQ(json::loadFile(write("ok.json", "{\"a\": [1]}")).value->find("a")->asArray().size(), 1u);
    EXPECT_EQ(json::loadFile((dir / "absent.json").string()).error, "file not found");
    EXPECT_EQ(json::loadFile(dir.string()).error, "is a directory, not a file");
    // This device never runs out of bytes, so it has to be refused by its type before any attempt
    // to read it whole.
    EXPECT_EQ(json::loadFile("/dev/zero").error, "not a regular file");
    json::Limits small;
    small.maxBytes = 8;
    // The text is 12 bytes long. The limit is the same field parse() uses, but the message speaks
    // of a file.
    EXPECT_EQ(json::loadFile(write("big.json", "[1, 2, 3, 4]"), small).error, "file is 12 bytes, more than the limit of 8");
    EXPECT_EQ(json::loadFile(write("bad.json", "[1,\n2,,]")).error, "line 2, column 3: expected a value, found ','");
}

} // namespace
