// Fuzzes the JSON parser and the DataReader on top of it: any input gives a value or an error and
// never a crash, a parsed value writes back to text that parses equal, and a reader's values stay
// inside their ranges.
#include "platform/core/data_reader.h"
#include "platform/core/json.h"

#include "check.h"

#include <cmath>
#include <cstdint>

using namespace engine;

using fuzz::check;

namespace {

void fuzzParser(std::string_view text) {
    json::ParseResult r = json::parse(text);
    check(r.ok() == r.error.empty());
    if (!r.ok()) {
        check(r.line >= 1 && r.column >= 1);
        return;
    }
    std::string written = json::write(*r.value);
    json::ParseResult again = json::parse(written);
    check(again.ok() && *again.value == *r.value && json::write(*again.value) == written);
}

// A schema of the shape the content loaders have; the fields have short names so that the fuzzer
// finds them.
void fuzzReader(std::string_view text) {
    auto reader = DataReader::fromText(text, "fuzz.json");
    DataNode root = reader.root();
    root.rejectUnknownFields({"w", "s", "t", "b", "a", "o"});
    int w = root.requiredInt("w", 1, 64);
    check(w >= 1 && w <= 64);
    float s = root.optionalFloat("s", 1.0f, 0.0f, 100.0f);
    check(s >= 0.0f && s <= 100.0f);
    root.optionalString("t", "");
    root.optionalBool("b", false);
    for (DataNode item : root.optionalArray("a", 16)) {
        int h = item.optionalChoice("h", 0, {"N", "E", "S", "W"});
        check(h >= 0 && h < 4);
        Vec3 p = item.optionalVec3("p", Vec3{});
        check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        item.optionalObject("o").optionalInt("x", 0);
    }
    DataNode o = root.optionalObject("o");
    if (o.present()) o.requiredArray("l", 4).empty();
    check(reader.ok() || reader.error().starts_with("fuzz.json: "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzParser(text);
    fuzzReader(text);
    return 0;
}
