/*
 * Each call becomes one or more lines of text on the stream, and the order of the calls is the
 * order of the replay. begin() has to come first, since it writes the seed, screen and stored
 * values ahead of the `launch` line. After that, a frame's input reports are written before the
 * frame() call that closes them. Nothing is kept between calls except the stream.
 */
#include "platform/backend/headless/script_recorder.h"

#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

namespace engine {
namespace {

// With no precision given, std::to_chars picks the shortest digits that read back to the same
// value, whatever the locale: 0.1f becomes 0.1. It writes no terminator, so the string ends at
// r.ptr.
template <class F> std::string number(F v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A word as the script parser reads it back: quoted when it holds spaces or could start a comment.
// Quotes and line breaks cannot be written at all; such values are left out (with a warning).
bool writable(std::string_view s) {
    return s.find_first_of("\"\n\r") == std::string_view::npos;
}

// An empty word is quoted too, or it would vanish from the line. Quotes inside are not escaped, so
// values must pass writable() first.
std::string word(std::string_view s) {
    bool plain = !s.empty() && s.find_first_of(" \t#") == std::string_view::npos;
    return plain ? std::string(s) : "\"" + std::string(s) + "\"";
}

} // namespace

void ScriptRecorder::begin(uint64_t seed, Vec2 size, const SettingsStore& store, const Resume* resume,
                           const WallClock* wallClock) {
    *out_ << "# A recorded game: replay it with hangarix --headless --script FILE\n";
    if (resume && !resume->note.empty()) *out_ << "# " << resume->note << "\n";
    *out_ << "seed " << seed << "\n";
    *out_ << "screen " << int(size.x) << " " << int(size.y) << "\n";
    if (wallClock) *out_ << "wall-clock " << std::max<std::int64_t>(0, wallClock->unixSeconds + wallClock->utcOffsetSeconds) << "\n";
    *out_ << "store-clear\n";
    for (const SettingsStore::Entry& e : store.entries()) {
        const auto* text = std::get_if<std::string>(&e.value);
        // Key and text are both checked before anything is written, so a rejected entry leaves no
        // partial line behind.
        if (!writable(e.key) || (text && !writable(*text))) {
            log::warning("the recording leaves out the stored value \"" + e.key +
                         "\": it holds a quote or a line break, so the replay may differ");
            continue;
        }
        if (text)
            *out_ << "store-string " << word(e.key) << " \"" << *text << "\"\n";
        else
            *out_ << "store " << word(e.key) << " " << std::get<std::int32_t>(e.value) << "\n";
    }
    if (!resume) {
        *out_ << "launch\n";
        return;
    }
    // The clock line precedes `launch`, so the time is set before the scene starts.
    const Time& t = resume->clock;
    *out_ << "clock " << number(t.timeScale) << " " << number(t.time) << " " << number(t.unscaledTime) << " "
          << number(t.fixedTime) << " " << t.frameCount << " " << number(resume->fixedStepCarry) << "\n";
    *out_ << "launch " << resume->sceneIndex << "\n";
}

void ScriptRecorder::touch(int fingerId, TouchPhase phase, Vec2 p) {
    *out_ << "input touch " << touchPhaseName(phase) << " " << number(p.x) << " " << number(p.y) << " " << fingerId
          << "\n";
}

void ScriptRecorder::mouseMove(Vec2 p) { *out_ << "input mouse move " << number(p.x) << " " << number(p.y) << "\n"; }

void ScriptRecorder::mouseButton(int button, bool down) {
    *out_ << "input mouse " << (down ? "down " : "up ") << button << "\n";
}

void ScriptRecorder::back() { *out_ << "input back\n"; }

void ScriptRecorder::screen(Vec2 size) { *out_ << "screen " << int(size.x) << " " << int(size.y) << "\n"; }

void ScriptRecorder::frame(float seconds) { *out_ << "frame " << number(seconds) << "\n"; }

} // namespace engine
