// Validating reader over a parsed JSON document, for content loaders: it keeps the first problem
// as "FILE: field 'pieces[2].heading': expected one of N, E, S, W, found \"Q\"" and from then on
// every accessor returns a default, so a loader reads straight through and checks ok() once.
//
//   auto r = engine::DataReader::fromFile(path);
//   engine::DataNode root = r.root();
//   int width = root.requiredInt("width", 1, 64);
//   for (engine::DataNode piece : root.requiredArray("pieces", 256)) { ... }
//   if (!r.ok()) return LoadError{r.error()};
#pragma once

#include "platform/core/json.h"
#include "platform/core/math.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataReader;
class DataList;

// One place in the document, with its path for messages ("pieces[2].heading", empty for the top).
// It refers into its reader, which must outlive it and which keeps the steps of every path handed out,
// so that the path is spelled only for a message. A node may be absent: an optional field that
// the file leaves out. Reading a value from an absent node is a missing-field error.
//
// Every accessor records a problem on the reader unless it already holds one. Once the reader has
// failed, optional accessors return their fallback and the others a default: 0 clamped into
// [min, max], false, "", the first choice (0), a zero vector, an empty list, an absent node.
class DataNode {
public:
    bool present() const { return value_ != nullptr; }
    std::string path() const;
    // The raw value, for what the accessors do not cover; null when absent.
    const json::Value* value() const { return value_; }

    // Whether this is an object with a member `key`.
    bool has(std::string_view key) const;
    // The member `key`; a missing one is an error for required(), an absent node for optional().
    // Both are an error when this node is not an object.
    DataNode required(std::string_view key) const;
    DataNode optional(std::string_view key) const;

    // This node's own value. Integers must be whole numbers; floats must be finite and fit a float.
    int asInt(int min = INT_MIN, int max = INT_MAX) const;
    float asFloat(float min = -kFloatMax, float max = kFloatMax) const;
    bool asBool() const;
    std::string asString() const;
    // The index in `choices` of this string, which must be one of them.
    int asChoice(std::initializer_list<std::string_view> choices) const;
    // An array of exactly three numbers.
    Vec3 asVec3() const;
    DataList asArray(size_t maxItems) const;
    // This node, once checked to be an object.
    DataNode asObject() const;

    // Shorthands for required(key).asX() and for optional fields with a fallback when absent.
    int requiredInt(std::string_view key, int min = INT_MIN, int max = INT_MAX) const;
    int optionalInt(std::string_view key, int fallback, int min = INT_MIN, int max = INT_MAX) const;
    float requiredFloat(std::string_view key, float min = -kFloatMax, float max = kFloatMax) const;
    float optionalFloat(std::string_view key, float fallback, float min = -kFloatMax,
                        float max = kFloatMax) const;
    bool requiredBool(std::string_view key) const;
    bool optionalBool(std::string_view key, bool fallback) const;
    std::string requiredString(std::string_view key) const;
    std::string optionalString(std::string_view key, std::string fallback) const;
    int requiredChoice(std::string_view key, std::initializer_list<std::string_view> choices) const;
    int optionalChoice(std::string_view key, int fallback,
                       std::initializer_list<std::string_view> choices) const;
    Vec3 requiredVec3(std::string_view key) const;
    Vec3 optionalVec3(std::string_view key, Vec3 fallback) const;
    DataList requiredArray(std::string_view key, size_t maxItems) const;
    DataList optionalArray(std::string_view key, size_t maxItems) const;
    DataNode requiredObject(std::string_view key) const;
    DataNode optionalObject(std::string_view key) const;

    // Members of this object outside `known`: the first is an error, or each is a log warning.
    void rejectUnknownFields(std::initializer_list<std::string_view> known) const;
    void warnUnknownFields(std::initializer_list<std::string_view> known) const;

    // Records a problem of the loader's own (a cross-field check) against this node's path.
    void fail(std::string_view problem) const;

    static constexpr float kFloatMax = 3.40282347e+38f;

private:
    friend class DataReader;
    friend class DataList;
    DataNode(DataReader* reader, const json::Value* value, int step) : reader_(reader), value_(value), step_(step) {}

    bool failed() const;
    // Checks that this node is present and has `type`; records "expected WHAT, found ..." if not.
    bool expect(json::Type type, std::string_view what) const;
    // The same, with the expectation spelled only when it is recorded.
    template <class What>
    bool expectSpelled(json::Type type, What&& what) const {
        if (!failed() && present() && value_->type() == type) return true;
        return expect(type, what());
    }
    int childStep(std::string_view key) const;
    void checkFields(std::initializer_list<std::string_view> known, bool reject) const;

    DataReader* reader_;
    const json::Value* value_;
    int step_; // in the reader's path steps; -1 for the top
};

// The items of an array node. Iteration ends early once the reader has failed, so a loop over
// pieces stops at the first bad one.
class DataList {
public:
    class Iterator {
    public:
        DataNode operator*() const { return (*list_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const {
            return atEnd() == other.atEnd() && (atEnd() || index_ == other.index_);
        }

    private:
        friend class DataList;
        Iterator(const DataList* list, size_t index) : list_(list), index_(index) {}
        bool atEnd() const;
        const DataList* list_;
        size_t index_;
    };

    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    DataNode operator[](size_t index) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    friend class DataNode;
    DataList(DataReader* reader, const json::Array* items, int step) : reader_(reader), items_(items), step_(step) {}

    DataReader* reader_;
    const json::Array* items_;
    int step_; // the list's own place
};

// Owns one parsed document and its first problem. It is neither copied nor moved, since its nodes
// point into it; a loader keeps it on its stack while it reads.
class DataReader {
public:
    // A missing, unreadable, oversized or malformed file becomes the reader's error.
    static DataReader fromFile(const std::string& path, const json::Limits& limits = {});
    // `name` stands for the file in messages.
    static DataReader fromText(std::string_view text, std::string name, const json::Limits& limits = {});

    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    DataNode root() { return {this, ok() ? &root_ : nullptr, -1}; }
    bool ok() const { return error_.empty(); }
    // "FILE: field 'PATH': PROBLEM", "FILE: line L, column C: PROBLEM" or "FILE: PROBLEM".
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    // Records a problem that belongs to no one field.
    void fail(std::string_view problem);

private:
    friend class DataNode;
    friend class DataList;
    DataReader(std::string name, json::ParseResult parsed);
    std::string message(const std::string& path, std::string_view problem) const;
    void failAt(int step, std::string_view problem);

    // One step of a path: a member's key (kept in keys_) or an item's index, below `parent`.
    struct PathStep {
        int parent;
        bool isIndex;
        std::uint32_t index; // the item's index, or where the key starts in keys_
        std::uint32_t keyLength;
    };
    int memberStep(int parent, std::string_view key);
    int itemStep(int parent, size_t index);
    std::string pathOf(int step) const;
    void appendPath(int step, std::string& out) const;

    std::string name_;
    json::Value root_;
    std::string error_;
    std::vector<PathStep> steps_;
    std::string keys_;
};

} // namespace engine
