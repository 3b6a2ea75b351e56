// Log lines at three levels through one replaceable sink, so tests and the runner can capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view line);
inline void info(std::string_view line) { write(Level::Info, line); }
inline void warning(std::string_view line) { write(Level::Warning, line); }
inline void error(std::string_view line) { write(Level::Error, line); }

// Replaces the sink; returns the previous one. An empty sink restores the default (standard error).
Sink setSink(Sink sink);

const char* levelName(Level level);

// Collects every line written while it lives and forwards each to the sink that was active before it.
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }
    // Forwarding to the previous sink can be switched off to keep test output quiet.
    void setForwarding(bool forward) { forward_ = forward; }

private:
    std::vector<Line> lines_;
    Sink previous_;
    bool forward_ = false;
};

} // namespace engine::log
