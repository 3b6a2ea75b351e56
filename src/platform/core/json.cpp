// The JSON parser works with an explicit stack of open containers, so nesting depth costs heap
// frames bounded by Limits::maxDepth, never native stack.
#include "platform/core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_set>

namespace engine::json {

// Turns JSON text into Value trees and back. A parse starts at loadFile or parse, which builds a
// one-shot Parser. Its run() checks the size, lets document() assemble the tree through the
// scalar, string and number readers, and rejects leftover text. These readers share one cursor,
// pos_, and the first failure they record is the one reported, with a line and column worked out
// only then. Writing goes the other way: writeValue walks a tree recursively and appends to a
// single output string, and its string writer also serves the literals used in messages.
const char* typeName(Type type) {
    switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "a boolean";
    case Type::Number: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
    }
    return "a value";
}

bool Value::asBool() const {
    const bool* b = std::get_if<bool>(&data_);
    return b && *b;
}

double Value::asNumber() const {
    const double* n = std::get_if<double>(&data_);
    return n ? *n : 0.0;
}

const std::string& Value::asString() const {
    // A function-local static gives the mismatch case something to refer to, so the returned
    // reference never points at a temporary.
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&data_);
    return s ? *s : empty;
}

const Array& Value::asArray() const {
    static const Array empty;
    const Array* a = std::get_if<Array>(&data_);
    return a ? *a : empty;
}

const Object& Value::asObject() const {
    static const Object empty;
    const Object* o = std::get_if<Object>(&data_);
    return o ? *o : empty;
}

// Scans linearly, and the first match wins if a document built in code repeats a key. On a
// non-object, asObject() gives an empty list and the loop finds nothing. The pointer goes into
// this value's own storage, so changing the member list can invalidate it.
const Value* Value::find(std::string_view key) const {
    for (const Member& m : asObject()) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

// The variants must hold the same type and then equal contents. Objects compare as ordered lists,
// so {"a":1,"b":2} differs from {"b":2,"a":1}.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Spelled-out ASCII ranges keep the result independent of the locale, and a negative char simply
// matches none of them.
bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
// Continuation bytes have the form 10xxxxxx. Counting the bytes that are not of this form counts
// characters, which placeError() and quoted() rely on.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of `s` (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when it is not one.
size_t utf8SequenceLength(std::string_view s) {
    // Reads past the end give 0, which is outside every continuation range, so a sequence cut off
    // by the end of input fails like a malformed one.
    auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned c = byte(0);
    size_t length;
    unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of characters below
    // U+0080.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // Only the second byte needs a narrower range. After 0xE0 anything below 0xA0 would be
        // overlong, and after 0xED anything above 0x9F would be a surrogate. The 0xF0 and 0xF4
        // cases below likewise exclude overlong forms and values past U+10FFFF.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(byte(i)))) return 0;
    }
    return length;
}

// Expects a valid code point: readEscape() has already joined or refused surrogates. U+00E9 takes
// the two-byte branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// An array or object still open while the parser reads its contents.
struct Frame {
    // Decides which of the two lists below is filled and which closing bracket is accepted; the
    // other list stays empty.
    bool isObject = false;
    Array items;
    Object members;
    // The name read by memberName(), held here until its value is complete. Nested containers may
    // open and close in between, so it has to live in the frame.
    std::string pendingKey;
    // Built once an object grows past a few members, so duplicate checks stay linear in the input.
    std::unique_ptr<std::unordered_set<std::string>> keySet;
};

// Member count at which isDuplicate() stops scanning and builds the key set.
constexpr size_t kLinearKeyCheck = 8;

// Serves a single run(): the cursor and the recorded error are not reset. The readers signal
// failure by returning false or nullopt, having called fail() first.
class Parser {
public:
    Parser(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    ParseResult run() {
        ParseResult result;
        // This error bypasses placeError(), so line and column stay 0.
        if (text_.size() > limits_.maxBytes) {
            result.error = "input is " + std::to_string(text_.size()) + " bytes, more than the limit of " +
                           std::to_string(limits_.maxBytes);
            return result;
        }
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        std::optional<Value> value = document();
        if (value) {
            skipSpace();
            // document() stops right after the root value, so anything but whitespace here is an
            // error, as in "1 2". Dropping the value sends control to the error path below.
            if (pos_ < text_.size()) {
                fail(pos_, "unexpected " + describe(pos_) + " after the document");
                value.reset();
            }
        }
        if (value) {
            result.value = std::move(value);
            return result;
        }
        placeError(result);
        return result;
    }

private:
    std::string_view text_;
    // Held by reference, and text_ is a view, so both arguments must outlive the parser.
    const Limits& limits_;
    size_t pos_ = 0;
    std::string error_;
    size_t errorPos_ = 0;

    // Keeps the first error, because later ones could only be consequences of it. An empty error_
    // means no failure so far, so messages must not be empty. The false result lets callers write
    // `return fail(...)`.
    bool fail(size_t at, std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorPos_ = at;
        }
        return false;
    }

    void placeError(ParseResult& result) const {
        int line = 1, column = 1;
        for (size_t i = 0; i < errorPos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if (!isContinuation(static_cast<unsigned char>(text_[i]))) {
                ++column;
            }
        }
        result.line = line;
        result.column = column;
        result.error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + error_;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no JSON token, so callers can compare without checking for the
    // end first. A real NUL byte looks the same here, which is why describe() tests the position
    // instead.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // What stands at `at`, for "expected X, found Y".
    std::string describe(size_t at) const {
        // Gives a whole word of up to 16 characters or one printable character. Other bytes are
        // named by kind, so raw control bytes and broken UTF-8 stay out of messages.
        if (at >= text_.size()) return "end of input";
        char c = text_[at];
        if (isWordChar(c)) {
            size_t end = at;
            while (end < text_.size() && end - at < 16 && isWordChar(text_[end])) ++end;
            return "'" + std::string(text_.substr(at, end - at)) + "'";
        }
        if (static_cast<unsigned char>(c) >= 0x80) return "a non-ASCII character";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control character";
        return std::string("'") + c + "'";
    }

    // The outer loop starts one value per pass; the inner loop files a finished value and closes
    // every container that ends after it. In "[[1]]" the 1 goes into the inner array, that array
    // into the outer one, and the outer one is returned, all without leaving the inner loop.
    std::optional<Value> document() {
        std::vector<Frame> stack;
        skipSpace();
        for (;;) {
            // A value is expected at pos_.
            std::optional<Value> done;
            char c = peek();
            if (c == '[' || c == '{') {
                // The stack holds the containers already open, so with maxDepth 64 the 65th is
                // refused. Clamping at 0 keeps a negative limit from becoming a huge unsigned
                // number; at 0 only scalars parse.
                if (stack.size() >= static_cast<size_t>(std::max(limits_.maxDepth, 0))) {
                    fail(pos_, "nesting is deeper than " + std::to_string(limits_.maxDepth) + " levels");
                    return std::nullopt;
                }
                ++pos_;
                stack.push_back(Frame{});
                stack.back().isObject = c == '{';
                skipSpace();
                char close = c == '[' ? ']' : '}';
                // An empty container is finished at once and goes to the inner loop like a scalar.
                // This is also the one place where a close may directly follow an opening bracket.
                if (peek() == close) {
                    ++pos_;
                    done = closeFrame(stack);
                } else if (c == '{' && !memberName(stack.back(), false)) {
                    return std::nullopt;
                } else {
                    // The cursor is at the first element, or past the first name and its colon, so
                    // the next pass reads a value for the new frame.
                    continue;
                }
            } else {
                done = scalar();
                if (!done) return std::nullopt;
            }
            // A value is complete: hand it to the container it belongs to, closing as many as end.
            for (;;) {
                // No container is open, so the finished value is the root. run() checks what
                // follows it.
                if (stack.empty()) return done;
                Frame& top = stack.back();
                if (top.isObject) {
                    // The name was stored by memberName() before this value was read, and moving
                    // it out leaves the frame ready for the next name.
                    top.members.push_back(Member{std::move(top.pendingKey), std::move(*done)});
                } else {
                    top.items.push_back(std::move(*done));
                }
                skipSpace();
                char close = top.isObject ? '}' : ']';
                if (peek() == ',') {
                    size_t comma = pos_++;
                    skipSpace();
                    // Either bracket after a comma is reported as a trailing comma, even one that
                    // does not match the container. The position given is that of the comma, hence
                    // the copy taken before skipping space.
                    if (peek() == '}' || peek() == ']')
                        return failNone(comma, "trailing comma is not allowed");
                    // For an object the next name must be consumed here, because the outer loop
                    // expects to find a value at the cursor.
                    if (top.isObject && !memberName(top, true)) return std::nullopt;
                    break;
                }
                if (peek() == close) {
                    ++pos_;
                    // This pops the frame that `top` refers to. The reference must not be used
                    // afterwards; the next pass takes a new one to the enclosing container.
                    done = closeFrame(stack);
                    continue;
                }
                return failNone(pos_,
                                top.isObject
                                    ? "expected ',' or '}' after an object member, found " + describe(pos_)
                                    : "expected ',' or ']' after an array element, found " + describe(pos_));
            }
        }
    }

    // Lets functions that return an optional report and leave in one statement, as fail() does for
    // those returning bool.
    std::nullopt_t failNone(size_t at, std::string message) {
        fail(at, std::move(message));
        return std::nullopt;
    }

    static Value closeFrame(std::vector<Frame>& stack) {
        Frame& top = stack.back();
        // The contents must be moved out before pop_back() destroys the frame.
        Value v = top.isObject ? Value(std::move(top.members)) : Value(std::move(top.items));
        stack.pop_back();
        return v;
    }

    // Reads `"name"` and `:` at pos_ into the frame's pending key, leaving pos_ at the value.
    bool memberName(Frame& frame, bool afterComma) {
        size_t start = pos_;
        if (peek() != '"') {
            return fail(pos_, std::string(afterComma ? "expected a member name in double quotes after ','"
                                                     : "expected a member name in double quotes or '}'") +
                                  ", found " + describe(pos_));
        }
        std::string key;
        if (!readString(key)) return false;
        if (isDuplicate(frame, key)) return fail(start, "duplicate member name " + json::quoted(key));
        skipSpace();
        if (peek() != ':') return fail(pos_, "expected ':' after the member name, found " + describe(pos_));
        ++pos_;
        skipSpace();
        frame.pendingKey = std::move(key);
        return true;
    }

    // Up to the eighth name the existing members are scanned. At the ninth the set is filled from
    // the eight members, and from then on the insertion is itself the test. It also records the
    // name, so call this once per name.
    static bool isDuplicate(Frame& frame, const std::string& key) {
        if (!frame.keySet) {
            for (const Member& m : frame.members) {
                if (m.key == key) return true;
            }
            if (frame.members.size() < kLinearKeyCheck) return false;
            frame.keySet = std::make_unique<std::unordered_set<std::string>>();
            for (const Member& m : frame.members) frame.keySet->insert(m.key);
        }
        return !frame.keySet->insert(key).second;
    }

    std::optional<Value> scalar() {
        char c = peek();
        if (c == '"') {
            std::string s;
            if (!readString(s)) return std::nullopt;
            return Value(std::move(s));
        }
        if (c == '-' || isDigit(c)) return readNumber();
        for (auto [word, value] : {std::pair{std::string_view("true"), Value(true)},
                                   std::pair{std::string_view("false"), Value(false)},
                                   std::pair{std::string_view("null"), Value()}}) {
            size_t end = pos_ + word.size();
            // The character after the word must not continue it, so "nullx" is refused as a whole
            // rather than read as null followed by stray text.
            if (text_.substr(pos_, word.size()) == word && (end >= text_.size() || !isWordChar(text_[end]))) {
                pos_ = end;
                return value;
            }
        }
        return failNone(pos_, "expected a value, found " + describe(pos_));
    }

    // Checks the JSON grammar by hand and leaves only the conversion to from_chars, which is
    // laxer: it would accept "01", for instance. The saved positions of the integer and fraction
    // parts are needed if the result is out of range.
    std::optional<Value> readNumber() {
        size_t start = pos_;
        bool negative = peek() == '-';
        if (negative) ++pos_;
        if (!isDigit(peek())) return failNone(pos_, "expected a digit after '-', found " + describe(pos_));
        size_t intStart = pos_;
        // A leading 0 must be the whole integer part: "0", "-0" and "0.5" pass, "01" does not.
        if (peek() == '0') {
            ++pos_;
            if (isDigit(peek())) return failNone(start, "a number must not start with a leading zero");
        }
        while (isDigit(peek())) ++pos_;
        size_t intEnd = pos_;
        if (peek() == '.') {
            ++pos_;
            if (!isDigit(peek()))
                return failNone(pos_, "expected a digit after the decimal point, found " + describe(pos_));
            while (isDigit(peek())) ++pos_;
        }
        size_t fracEnd = pos_;
        long long exponent = 0;
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            bool negativeExponent = peek() == '-';
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!isDigit(peek()))
                return failNone(pos_, "expected a digit in the exponent, found " + describe(pos_));
            while (isDigit(peek())) {
                // Stops accumulating once the value reaches a thousand million, so endless
                // exponent digits cannot overflow it. The remaining digits are still consumed, and
                // only the sign of a sum depends on the result.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (peek() - '0');
                ++pos_;
            }
            if (negativeExponent) exponent = -exponent;
        }
        double value = 0;
        auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (ec == std::errc::result_out_of_range) {
            // from_chars reports overflow and underflow with the same code, so the decimal size
            // tells them apart. "1e400" gives 1 + 400, above 0, and is an error; "0.001e-400"
            // gives -2 - 400 and becomes zero.
            if (decimalMagnitude(intStart, intEnd, fracEnd) + exponent > 0) {
                return failNone(
                    start, "number " + std::string(text_.substr(start, std::min<size_t>(pos_ - start, 40))) +
                               " is too large");
            }
            value = negative ? -0.0 : 0.0; // below the smallest double: rounds to zero
        } else if (ec != std::errc() || end != text_.data() + pos_) {
            return failNone(start, "invalid number");
        }
        return Value(value);
    }

    // The power of ten just above the leading significant digit of the digits in [intStart, fracEnd)
    // ignoring the exponent: "120" gives 3, "0.05" gives -1.
    long long decimalMagnitude(size_t intStart, size_t intEnd, size_t fracEnd) const {
        // A nonzero first digit means the integer part alone sets the size. Otherwise that part is
        // a single 0, and the zeros after the point are counted, starting at intEnd + 1 to step
        // over the point.
        if (text_[intStart] != '0') return static_cast<long long>(intEnd - intStart);
        long long magnitude = 0;
        for (size_t i = intEnd + 1; i < fracEnd && text_[i] == '0'; ++i) --magnitude;
        return magnitude;
    }

    // Reads a string literal at pos_ (which holds the opening quote) into `out`.
    bool readString(std::string& out) {
        // The position of the opening quote is kept because an unclosed string is reported where
        // it began, not at the end of input.
        size_t open = pos_++;
        for (;;) {
            size_t run = pos_;
            // Plain ASCII is copied in whole runs. The scan halts at whatever needs a decision:
            // the closing quote, an escape, a control character or the start of a multi-byte
            // sequence.
            while (run < text_.size()) {
                auto c = static_cast<unsigned char>(text_[run]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++run;
            }
            out.append(text_.substr(pos_, run - pos_));
            pos_ = run;
            if (atEnd()) return fail(open, "string is not closed before the end of input");
            auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!readEscape(out, open)) return false;
            } else if (c < 0x20) {
                return fail(pos_, c == '\n' ? "line break in a string (write it as \\n)"
                                            : "control character in a string (write it as an escape)");
            } else {
                // Copying the whole validated sequence puts the cursor on a character boundary, so
                // the next pass never starts inside a character.
                size_t length = utf8SequenceLength(text_.substr(pos_));
                if (length == 0) return fail(pos_, "invalid UTF-8 in a string");
                out.append(text_.substr(pos_, length));
                pos_ += length;
            }
        }
    }

    // Called with the cursor on the backslash, and leaves it after the escape. Errors point at the
    // backslash, except for a string that ends here, which is reported at its opening quote
    // `open`.
    bool readEscape(std::string& out, size_t open) {
        size_t at = pos_++;
        if (atEnd()) return fail(open, "string is not closed before the end of input");
        char c = text_[pos_++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default:
            // Only a printable character is quoted in the message; a control character or a lone
            // byte of a longer sequence would garble it.
            if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F) {
                return fail(at, std::string("invalid escape '\\") + c + "' in a string");
            }
            return fail(at, "invalid escape in a string");
        }
        unsigned cp = 0;
        if (!hex4(cp, at)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(pos_, 2) != "\\u") return fail(at, "unpaired surrogate in a \\u escape");
            pos_ += 2;
            if (!hex4(low, at)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail(at, "unpaired surrogate in a \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return fail(at, "unpaired surrogate in a \\u escape");
        }
        appendUtf8(out, cp);
        return true;
    }

    // Shifts four digits into `cp`, which the caller must set to 0. Too short an input ends in the
    // failing branch, since peek() gives '\0' there.
    bool hex4(unsigned& cp, size_t escapeStart) {
        for (int i = 0; i < 4; ++i, ++pos_) {
            char c = peek();
            unsigned digit;
            if (isDigit(c)) digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return fail(escapeStart, "a \\u escape needs four hexadecimal digits");
            cp = cp * 16 + digit;
        }
        return true;
    }
};

void writeNumber(double n, std::string& out) {
    if (!std::isfinite(n)) { // JSON cannot say NaN or infinity
        out += "null";
        return;
    }
    // The shortest round-trip form of a double takes at most 24 characters, so 32 are enough.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

void writeString(std::string_view s, std::string& out) {
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Recurses once per nesting level, so the depth of the value is paid for in native stack.
void writeValue(const Value& v, std::string& out) {
    switch (v.type()) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += v.asBool() ? "true" : "false"; break;
    case Type::Number: writeNumber(v.asNumber(), out); break;
    case Type::String: writeString(v.asString(), out); break;
    case Type::Array: {
        out += '[';
        bool first = true;
        for (const Value& item : v.asArray()) {
            if (!first) out += ',';
            first = false;
            writeValue(item, out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        bool first = true;
        for (const Member& m : v.asObject()) {
            if (!first) out += ',';
            first = false;
            writeString(m.key, out);
            out += ':';
            writeValue(m.value, out);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

ParseResult parse(std::string_view text, const Limits& limits) { return Parser(text, limits).run(); }

ParseResult loadFile(const std::string& path, const Limits& limits) {
    namespace fs = std::filesystem;
    ParseResult result;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, because a missing path can set the error code too and would then get the
    // less specific message.
    if (status.type() == fs::file_type::not_found) {
        result.error = "file not found";
        return result;
    }
    if (ec) {
        result.error = "cannot read the file: " + ec.message();
        return result;
    }
    if (fs::is_directory(status)) {
        result.error = "is a directory, not a file";
        return result;
    }
    // Devices and pipes could be endless: only plain files are read.
    if (!fs::is_regular_file(status)) {
        result.error = "not a regular file";
        return result;
    }
    // A failure here is not fatal: it only skips the early size check and the reserve, and the
    // read loop still enforces the limit.
    std::uintmax_t size = fs::file_size(path, ec);
    auto tooLarge = [&](std::uintmax_t bytes) {
        result.error = "file is " + std::to_string(bytes) + " bytes, more than the limit of " +
                       std::to_string(limits.maxBytes);
        return result;
    };
    if (!ec && size > limits.maxBytes) return tooLarge(size);
    // Binary mode prevents newline translation, so the parser sees the bytes as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open the file for reading";
        return result;
    }
    std::string text;
    if (!ec) text.reserve(static_cast<size_t>(size));
    // Read in chunks with the limit checked as it goes: the file may grow after it was measured.
    char chunk[1 << 16];
    // The last, partly filled chunk makes read() fail while gcount() is still positive, so both
    // are tested. A file of 70000 bytes arrives as 65536 and then 4464, and the next read gives 0
    // and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each append, so the text exceeds the limit by at most one chunk before
        // reading stops.
        if (text.size() > limits.maxBytes) return tooLarge(text.size());
    }
    // Reaching the end of the file also sets the fail bit, so only bad() singles out a real read
    // error.
    if (in.bad()) {
        result.error = "cannot read the file";
        return result;
    }
    return parse(text, limits);
}

std::string stringLiteral(std::string_view text) {
    std::string out;
    writeString(text, out);
    return out;
}

std::string write(const Value& value) {
    std::string out;
    writeValue(value, out);
    return out;
}

std::string quoted(std::string_view text, size_t maxChars) {
    size_t chars = 0, end = 0;
    while (end < text.size()) {
        // The cut can fall only before a byte that starts a character, so none is split. With
        // maxChars 2, "aéb" stops at byte 3, after both bytes of the é. Characters are counted
        // before escaping, so the result can be longer than the limit.
        if (!isContinuation(static_cast<unsigned char>(text[end]))) {
            if (chars == maxChars) break;
            ++chars;
        }
        ++end;
    }
    std::string out;
    writeString(text.substr(0, end), out);
    // The dots go after the closing quote, which sets them apart from dots in the text itself.
    if (end < text.size()) out += "...";
    return out;
}

} // namespace engine::json
