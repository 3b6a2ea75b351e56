// Type and range checks of DataNode, each naming the field path of what it rejects.
#include "platform/core/data_reader.h"

#include "platform/core/log.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// The text is the shortest that reads back as the same value and ignores the locale, so 1.5 prints
// as 1.5. A double in that form takes at most 24 characters, which the 32 bytes hold.
template <class Number>
std::string formatNumber(Number n) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// What a ranged accessor wants, e.g. "an integer from 1 to 64" or "a number of at least 0".
template <class Number>
std::string rangeExpectation(const char* kind, Number min, Number max, Number lowest, Number highest) {
    std::string text = kind;
    // A bound equal to the type's own extreme counts as no bound and stays out of the text:
    // asInt(1, INT_MAX) asks for "an integer of at least 1", and asInt() just for "an integer".
    if (min != lowest && max != highest)
        return text + " from " + formatNumber(min) + " to " + formatNumber(max);
    if (min != lowest) return text + " of at least " + formatNumber(min);
    if (max != highest) return text + " of at most " + formatNumber(max);
    return text;
}

template <class Number>
Number clampedZero(Number min, Number max) {
    return Number{0} < min ? min : (Number{0} > max ? max : Number{0});
}

std::string joined(std::initializer_list<std::string_view> names) {
    std::string text;
    for (std::string_view name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// Keys that read plainly in a path; any other is shown quoted, so a message never carries a raw
// line break or a megabyte of key.
bool isPlainKey(std::string_view key) {
    // A dot is not plain either, so the key "a.b" is shown as ["a.b"] and cannot be mistaken for
    // field b inside a.
    if (key.empty() || key.size() > 40) return false;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain) return false;
    }
    return true;
}

} // namespace

// --- DataReader ---

DataReader::DataReader(std::string name, json::ParseResult parsed) : name_(std::move(name)) {
    if (parsed.value) {
        root_ = std::move(*parsed.value);
    } else {
        // The prefix keeps error_ non-empty whatever the parser reported, and a non-empty error_
        // is what ok() takes for failure.
        error_ = name_ + ": " + parsed.error;
    }
}

// The returned temporary is built directly in the caller's variable. Returning a named local would
// not compile, since the class can be neither copied nor moved.
DataReader DataReader::fromFile(const std::string& path, const json::Limits& limits) {
    return DataReader(path, json::loadFile(path, limits));
}

DataReader DataReader::fromText(std::string_view text, std::string name, const json::Limits& limits) {
    return DataReader(std::move(name), json::parse(text, limits));
}

void DataReader::fail(std::string_view problem) {
    // A later problem is dropped, as it is often just a consequence of the first one.
    if (ok()) error_ = name_ + ": " + std::string(problem);
}

std::string DataReader::message(const std::string& path, std::string_view problem) const {
    return name_ + ": " + (path.empty() ? std::string("top level") : "field '" + path + "'") + ": " +
           std::string(problem);
}

// Spells the path only when the problem will be kept, so reads after a failure don't pay for
// walking the steps.
void DataReader::failAt(int step, std::string_view problem) {
    if (ok()) error_ = message(pathOf(step), problem);
}

// Steps are appended and never removed, so the returned index stays good when the vector grows,
// which a pointer would not. The key is copied into keys_, so the caller's string may go away.
int DataReader::memberStep(int parent, std::string_view key) {
    // The start is taken before the append: with "pieces" already in keys_, "heading" gets start 6
    // and length 7.
    steps_.push_back({parent, false, std::uint32_t(keys_.size()), std::uint32_t(key.size())});
    keys_.append(key);
    return int(steps_.size() - 1);
}

int DataReader::itemStep(int parent, size_t index) {
    steps_.push_back({parent, true, std::uint32_t(index), 0});
    return int(steps_.size() - 1);
}

// Recurses to the parent first, so the text comes out from the top down: pieces, then [2], then
// .heading. A parent's step exists before its child's, so the chain always ends at -1.
void DataReader::appendPath(int step, std::string& out) const {
    if (step < 0) return;
    const PathStep& s = steps_[size_t(step)];
    appendPath(s.parent, out);
    if (s.isIndex) {
        out += "[" + std::to_string(s.index) + "]";
        return;
    }
    const std::string_view key = std::string_view(keys_).substr(s.index, s.keyLength);
    if (!isPlainKey(key)) {
        out += "[" + json::quoted(key) + "]";
    } else {
        // No dot at the very start, so a top-level field reads as width and not .width.
        if (!out.empty()) out += '.';
        out += key;
    }
}

std::string DataReader::pathOf(int step) const {
    std::string out;
    appendPath(step, out);
    return out;
}

// --- DataNode ---

bool DataNode::failed() const { return !reader_->ok(); }

// Const only for the node: the problem is written to the shared reader, and every other node of
// the document then counts as failed too.
void DataNode::fail(std::string_view problem) const { reader_->failAt(step_, problem); }

std::string DataNode::path() const { return reader_->pathOf(step_); }

int DataNode::childStep(std::string_view key) const { return reader_->memberStep(step_, key); }

// A true result guarantees that value_ is not null and has the type, which is what lets callers
// dereference it. After an earlier failure it returns false without recording anything.
bool DataNode::expect(json::Type type, std::string_view what) const {
    if (failed()) return false;
    if (!present()) {
        fail("required field is missing");
        return false;
    }
    if (value_->type() != type) {
        fail("expected " + std::string(what) + ", found " + json::typeName(value_->type()));
        return false;
    }
    return true;
}

// Unlike optional(), this records no problem and adds no path step.
bool DataNode::has(std::string_view key) const { return present() && value_->find(key) != nullptr; }

DataNode DataNode::required(std::string_view key) const {
    DataNode child = optional(key);
    // optional() has already reported a parent of the wrong type, so only a missing field is left
    // to report here.
    if (!child.present() && !failed()) {
        if (present()) {
            child.fail("required field is missing");
        } else {
            // When this node is itself absent, it is the one named: required("fov") on an absent
            // "camera" reports 'camera', not 'camera.fov', because that is what the file lacks.
            fail("required field is missing");
        }
    }
    return child;
}

DataNode DataNode::optional(std::string_view key) const {
    // The step is made before any check, so an absent child still knows its path and can be named
    // in a message later.
    const int step = childStep(key);
    // An absent parent gives an absent child and no error, so optional fields can be read through
    // an optional object that was left out.
    if (failed() || !present()) return {reader_, nullptr, step};
    if (!expect(json::Type::Object, "an object")) return {reader_, nullptr, step};
    return {reader_, value_->find(key), step};
}

int DataNode::asInt(int min, int max) const {
    // A callable rather than a string, so a read that succeeds builds no message text.
    auto what = [&] { return rangeExpectation("an integer", min, max, INT_MIN, INT_MAX); };
    if (!expectSpelled(json::Type::Number, what)) return clampedZero(min, max);
    double n = value_->asNumber();
    // The range test also keeps the cast below defined; floor() rejects 1.5, NaN and infinities.
    bool whole = std::floor(n) == n;
    if (!whole || n < min || n > max) {
        // Without bounds from the caller, a whole number can only fail by size, so 3000000000 gets
        // the hint about 32 bits while 1.5 is simply not an integer.
        bool fullRange = min == INT_MIN && max == INT_MAX;
        fail("expected " + what() + (whole && fullRange ? " that fits 32 bits" : "") + ", found " +
             formatNumber(n));
        return clampedZero(min, max);
    }
    return static_cast<int>(n);
}

// The range test is negated on purpose: comparisons with NaN are false, so NaN ends up in the
// failing branch. With the default bounds 1e39 gives "expected a number that fits a float, found
// 1e+39".
float DataNode::asFloat(float min, float max) const {
    auto what = [&] { return rangeExpectation("a number", min, max, -kFloatMax, kFloatMax); };
    if (!expectSpelled(json::Type::Number, what)) return clampedZero(min, max);
    double n = value_->asNumber();
    // Inside [min, max] the conversion is defined and rounds to a float still inside it.
    if (!(n >= min && n <= max)) {
        bool fullRange = min == -kFloatMax && max == kFloatMax;
        fail("expected " + what() + (fullRange ? " that fits a float" : "") + ", found " + formatNumber(n));
        return clampedZero(min, max);
    }
    return static_cast<float>(n);
}

bool DataNode::asBool() const { return expect(json::Type::Bool, "true or false") && value_->asBool(); }

std::string DataNode::asString() const {
    return expect(json::Type::String, "a string") ? value_->asString() : std::string();
}

// The order of the list gives the result its meaning: among N, E, S, W, "S" returns 2. The match
// is exact, so "s" is an error. A failure also returns 0, the index of the first choice, and only
// ok() tells the two apart.
int DataNode::asChoice(std::initializer_list<std::string_view> choices) const {
    auto what = [&] { return "one of " + joined(choices); };
    if (!expectSpelled(json::Type::String, what)) return 0;
    const std::string& s = value_->asString();
    int index = 0;
    for (std::string_view choice : choices) {
        if (choice == s) return index;
        ++index;
    }
    fail("expected " + what() + ", found " + json::quoted(s));
    return 0;
}

Vec3 DataNode::asVec3() const {
    if (!expect(json::Type::Array, "an array of 3 numbers")) return {};
    // Wrapping the array in a list gives each number its own path, so a bad second one is reported
    // as [1] below this node.
    DataList items{reader_, &value_->asArray(), step_};
    if (items.size() != 3) {
        fail("expected an array of 3 numbers, found " + std::to_string(items.size()) + " items");
        return {};
    }
    // Braces evaluate from left to right, so the first bad component is the one recorded.
    Vec3 v{items[0].asFloat(), items[1].asFloat(), items[2].asFloat()};
    // One bad component zeroes the whole vector, so no half-read mix gets out.
    return failed() ? Vec3{} : v;
}

DataList DataNode::asArray(size_t maxItems) const {
    if (!expect(json::Type::Array, "an array")) return {reader_, nullptr, step_};
    const json::Array& items = value_->asArray();
    // An array over the limit yields an empty list, not its first maxItems entries; exactly
    // maxItems is accepted.
    if (items.size() > maxItems) {
        fail("expected at most " + std::to_string(maxItems) + " items, found " +
             std::to_string(items.size()));
        return {reader_, nullptr, step_};
    }
    return {reader_, &items, step_};
}

DataNode DataNode::asObject() const {
    if (!expect(json::Type::Object, "an object")) return {reader_, nullptr, step_};
    return *this;
}

int DataNode::requiredInt(std::string_view key, int min, int max) const {
    return required(key).asInt(min, max);
}

// The fallback covers only a field that was left out. A present but invalid one is an error and
// yields the clamped default instead. The fallback is not checked against min and max. The other
// optional shorthands work the same way.
int DataNode::optionalInt(std::string_view key, int fallback, int min, int max) const {
    DataNode n = optional(key);
    return n.present() ? n.asInt(min, max) : fallback;
}

float DataNode::requiredFloat(std::string_view key, float min, float max) const {
    return required(key).asFloat(min, max);
}

float DataNode::optionalFloat(std::string_view key, float fallback, float min, float max) const {
    DataNode n = optional(key);
    return n.present() ? n.asFloat(min, max) : fallback;
}

bool DataNode::requiredBool(std::string_view key) const { return required(key).asBool(); }

bool DataNode::optionalBool(std::string_view key, bool fallback) const {
    DataNode n = optional(key);
    return n.present() ? n.asBool() : fallback;
}

std::string DataNode::requiredString(std::string_view key) const { return required(key).asString(); }

std::string DataNode::optionalString(std::string_view key, std::string fallback) const {
    DataNode n = optional(key);
    return n.present() ? n.asString() : std::move(fallback);
}

int DataNode::requiredChoice(std::string_view key, std::initializer_list<std::string_view> choices) const {
    return required(key).asChoice(choices);
}

int DataNode::optionalChoice(std::string_view key, int fallback,
                             std::initializer_list<std::string_view> choices) const {
    DataNode n = optional(key);
    // The fallback is returned as given, so a value outside the list, such as -1, can mark a field
    // that was left out.
    return n.present() ? n.asChoice(choices) : fallback;
}

Vec3 DataNode::requiredVec3(std::string_view key) const { return required(key).asVec3(); }

Vec3 DataNode::optionalVec3(std::string_view key, Vec3 fallback) const {
    DataNode n = optional(key);
    return n.present() ? n.asVec3() : fallback;
}

DataList DataNode::requiredArray(std::string_view key, size_t maxItems) const {
    return required(key).asArray(maxItems);
}

DataList DataNode::optionalArray(std::string_view key, size_t maxItems) const {
    DataNode n = optional(key);
    return n.present() ? n.asArray(maxItems) : DataList{reader_, nullptr, n.step_};
}

DataNode DataNode::requiredObject(std::string_view key) const { return required(key).asObject(); }

DataNode DataNode::optionalObject(std::string_view key) const {
    DataNode n = optional(key);
    // The absent node is returned unchecked, because asObject() would record it as a missing
    // field.
    return n.present() ? n.asObject() : n;
}

// Looks at the direct members only; a nested object needs its own call. An absent node is an error
// here, so check present() first for an optional object.
void DataNode::checkFields(std::initializer_list<std::string_view> known, bool reject) const {
    if (!expect(json::Type::Object, "an object")) return;
    for (const json::Member& m : value_->asObject()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == m.key;
        if (isKnown) continue;
        std::string problem = "unknown field (known fields: " + joined(known) + ")";
        // The path step is made only for an unknown member, so a clean object adds none.
        DataNode field{reader_, &m.value, childStep(m.key)};
        if (reject) {
            field.fail(problem);
            return;
        }
        // A warning leaves the reader ok, so the loop goes on and names each unknown field.
        log::warning(reader_->message(field.path(), problem));
    }
}

void DataNode::rejectUnknownFields(std::initializer_list<std::string_view> known) const {
    checkFields(known, true);
}

void DataNode::warnUnknownFields(std::initializer_list<std::string_view> known) const {
    checkFields(known, false);
}

// --- DataList ---

DataNode DataList::operator[](size_t index) const {
    // An index past the end, or a list without an array, gives an absent node instead of reading
    // out of bounds; reading its value then reports that item's path as missing.
    const json::Value* item = items_ && index < items_->size() ? &(*items_)[index] : nullptr;
    return {reader_, item, reader_->itemStep(step_, index)};
}

// A failed reader puts each iterator at its end, and two iterators at their end compare equal, so
// a range-for stops after the item that failed, or never enters its body.
bool DataList::Iterator::atEnd() const { return index_ >= list_->size() || !list_->reader_->ok(); }

} // namespace engine
