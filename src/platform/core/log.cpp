/*
 * Passes log lines to one process-wide sink, which setSink swaps and Capture takes over for its
 * lifetime.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {

void defaultSink(Level level, std::string_view line) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

// The local static is built on first use, so logging works even during static initialisation.
Sink& currentSink() {
    static Sink sink = defaultSink;
    return sink;
}

} // namespace

const char* levelName(Level level) {
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

void write(Level level, std::string_view line) { currentSink()(level, line); }

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : Sink(defaultSink);
    return previous;
}

Capture::Capture() {
    previous_ = setSink([this](Level level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
        if (forward_ && previous_) previous_(level, line);
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

size_t Capture::count(std::string_view text) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine::log
