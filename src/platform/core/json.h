// JSON values and a strict, bounded parser for the engine's data files; a malformed or hostile file
// yields an error with its line and column, never a crash, an exception or an unbounded allocation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::json {

enum class Type { Null, Bool, Number, String, Array, Object };

class Value;
struct Member;
using Array = std::vector<Value>;
// Members keep the order of the file so that tools can write a document back as it was.
using Object = std::vector<Member>;

// "null", "a boolean", "a number", "a string", "an array", "an object": for messages.
const char* typeName(Type type);

class Value {
public:
    // Defined below Member, which must be complete first.
    Value();
    Value(std::nullptr_t);
    Value(bool b);
    Value(int n);
    Value(double n);
    Value(const char* s);
    Value(std::string s);
    Value(Array items);
    Value(Object members);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Each accessor returns false, 0 or an empty value when the type differs, so a caller that
    // skipped the type check reads nothing rather than crashing.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;
    // For building documents; null when the type differs.
    Array* array() { return std::get_if<Array>(&data_); }
    Object* object() { return std::get_if<Object>(&data_); }

    // The member named `key` of an object, or null when absent or not an object.
    const Value* find(std::string_view key) const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

struct Member {
    std::string key;
    Value value;
    bool operator==(const Member& other) const = default;
};

inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : data_(b) {}
inline Value::Value(int n) : data_(static_cast<double>(n)) {}
inline Value::Value(double n) : data_(n) {}
inline Value::Value(const char* s) : data_(std::string(s)) {}
inline Value::Value(std::string s) : data_(std::move(s)) {}
inline Value::Value(Array items) : data_(std::move(items)) {}
inline Value::Value(Object members) : data_(std::move(members)) {}

struct Limits {
    // Arrays and objects nested deeper than this are an error. Parsing never recurses, but
    // destroying, comparing or writing a value does, once a level: keep this small.
    int maxDepth = 64;
    // Larger input is refused before it is read or parsed. At its peak, parsing takes about 25
    // times the text in memory (measured on long arrays of tiny values, the worst case).
    size_t maxBytes = size_t{8} << 20;
};

struct ParseResult {
    std::optional<Value> value;
    // Empty on success; otherwise "line L, column C: problem", or just the problem when it has no
    // place in the text (a missing file, an oversized input).
    std::string error;
    // 1-based place of the error; 0 when it has none. Columns count characters, not bytes.
    int line = 0;
    int column = 0;

    bool ok() const { return value.has_value(); }
};

// Parses one UTF-8 JSON document (RFC 8259, strict: no comments, no trailing commas, no duplicate
// member names, no invalid UTF-8). A leading byte-order mark is skipped. Numbers too small for a
// double become zero; too large is an error.
ParseResult parse(std::string_view text, const Limits& limits = {});

// Reads and parses a file. Errors do not name the path: the caller does, once.
ParseResult loadFile(const std::string& path, const Limits& limits = {});

// Writes a value as compact JSON that parse() reads back equal. Numbers use the shortest form
// that round-trips; strings are written as stored (parsed ones are valid UTF-8).
std::string write(const Value& value);
// The JSON string literal of `text`, quotes included.
std::string stringLiteral(std::string_view text);

// `text` as a JSON string literal with quotes, cut to about `maxChars` characters with "..."
// after it, so that a message can show what a file held without being flooded by it.
std::string quoted(std::string_view text, size_t maxChars = 40);

} // namespace engine::json
