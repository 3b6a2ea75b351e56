/*
 * Builds compact JSON text in one string, with a single flag deciding whether the next item needs
 * a comma first. Openers and keys clear the flag, closers and values leave it set. No nesting is
 * tracked, so callers must balance begin and end calls and put each key before its value.
 */
#include "platform/core/json_writer.h"

#include "platform/core/json.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string JsonWriter::quote(std::string_view s) { return json::stringLiteral(s); }

void JsonWriter::separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
}
void JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
}
void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
}
void JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
}
void JsonWriter::key(std::string_view k) {
    separate();
    out_ += quote(k);
    out_ += ':';
    needComma_ = false;
}
void JsonWriter::value(std::string_view s) {
    separate();
    out_ += quote(s);
}
void JsonWriter::value(double d) {
    separate();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(d)) {
        out_ += "null";
        return;
    }
    char buf[32];
    // Keeps six significant digits, so 1234567.0 comes out as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out_ += buf;
}
void JsonWriter::value(int i) {
    separate();
    out_ += std::to_string(i);
}
void JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
}
void JsonWriter::null() {
    separate();
    out_ += "null";
}

} // namespace engine
