// Minimal JSON output for dumps and event files: compact, correctly escaped.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view k);
    void value(std::string_view s);
    void value(const char* s) { value(std::string_view(s)); }
    void value(double d);
    void value(int i);
    void value(bool b);
    void null();
    const std::string& str() const { return out_; }

    static std::string quote(std::string_view s);

private:
    void separate();
    std::string out_;
    bool needComma_ = false;
};

} // namespace engine
