// Voice lines are spoken by espeak-ng, started directly with an argument vector (no shell, so a
// line's text is never interpreted), into a temporary WAV that the engine's reader then decodes.
#include "voices.h"

#include "effects.h"
#include "platform/media/wav.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

// POSIX leaves this declaration to the program; runEspeak passes it on so that the child gets the
// same environment.
extern char** environ;

namespace soundmaker {
namespace {

std::string trimmed(const std::string& s) {
    // '\r' is in the set so that a list saved with Windows line endings reads the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Accepts ASCII letters and digits plus the given punctuation. An empty string fails, which lets
// checkLine use it as the "must not be empty" test too.
bool allOf(const std::string& s, const char* allowedPunctuation) {
    for (char c : s) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && std::strchr(allowedPunctuation, c) == nullptr) return false;
    }
    return !s.empty();
}

// Empty when the line is usable.
std::string checkLine(const VoiceLine& v) {
    // Neither '/' nor '.' can pass, so voice_<name>.wav stays a plain file name inside the output
    // folder.
    if (!allOf(v.name, "_") || v.name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        return "name '" + v.name + "' must be lower-case letters, digits and '_'";
    }
    // allOf has to come first: it rejects an empty voice, for which front() would be undefined. A
    // leading '-' is refused because it would look like an option.
    if (!allOf(v.voice, "_+-") || v.voice.front() == '-') {
        return "voice '" + v.voice + "' is not an espeak-ng voice name";
    }
    if (v.text.empty()) return "text is empty";
    if (v.text.size() > 200) return "text is longer than 200 characters";
    for (unsigned char c : v.text) {
        if (c < 0x20) return "text holds a control character";
    }
    return {};
}

// Removes the file when it goes out of scope, whatever path the caller takes.
struct TempFile {
    std::string path;
    ~TempFile() {
        if (!path.empty()) std::remove(path.c_str());
    }
};

// Runs espeak-ng to completion and returns an empty string on success, otherwise the problem in
// words.
std::string runEspeak(const std::string& espeak, const VoiceLine& line, const std::string& wavPath) {
    // The "--" ends the options, so a text that starts with '-' is still spoken.
    std::vector<std::string> args = {"espeak-ng", "-v", line.voice, "-s", "150", "-w", wavPath, "--", line.text};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before posix_spawn
    // returns. The closing null marks the end of the vector.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, espeak.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) return "cannot start " + espeak + ": " + std::strerror(rc);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // EINTR only means that a signal interrupted the wait; the child still has to be
        // collected, so the loop tries again.
        if (errno != EINTR) return std::string("waiting for espeak-ng failed: ") + std::strerror(errno);
    }
    if (!WIFEXITED(status)) return "espeak-ng was stopped by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "espeak-ng failed with exit status " + std::to_string(WEXITSTATUS(status));
    return {};
}

// Cuts the silence espeak-ng leaves around speech, keeping a short breath on each side.
Signal trimSilence(const Signal& s) {
    // Relative to the peak, so quiet and loud voices are cut alike: a peak of 0.5 gives a
    // threshold of 0.01.
    float threshold = 0.02f * peakOf(s);
    size_t first = 0;
    while (first < s.size() && std::fabs(s[first]) <= threshold) ++first;
    size_t last = s.size();
    while (last > first && std::fabs(s[last - 1]) <= threshold) --last;
    // Speech that starts at 0.10 s is cut at 0.08 s. The comparison keeps the unsigned subtraction
    // from wrapping when speech starts sooner than 0.02 s.
    size_t from = first > samplesFor(0.02f) ? first - samplesFor(0.02f) : 0;
    size_t to = std::min(s.size(), last + samplesFor(0.05f));
    return Signal(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to));
}

} // namespace

// Stops at the first bad line. Entries read before it stay in the list, so callers must check
// error before using lines.
VoiceList readVoiceList(const std::string& path) {
    VoiceList list;
    std::ifstream in(path);
    if (!in) {
        list.error = path + ": cannot open";
        return list;
    }
    std::set<std::string> seen;
    std::string raw;
    // Blank and comment lines are counted too, so the number in a message matches the one in an
    // editor.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string text = trimmed(raw);
        if (text.empty() || text.front() == '#') continue;
        auto where = path + ":" + std::to_string(number) + ": ";
        size_t bar1 = text.find('|');
        // Only the first two bars separate fields; any later '|' belongs to the text. In
        // "watch_out | en-us+f3 | Look out!" the bars are at 10 and 21, so the voice field is the
        // 10 characters from 11 on, before trimming.
        size_t bar2 = bar1 == std::string::npos ? bar1 : text.find('|', bar1 + 1);
        if (bar2 == std::string::npos) {
            list.error = where + "expected 'name | voice | text'";
            return list;
        }
        VoiceLine line{trimmed(text.substr(0, bar1)), trimmed(text.substr(bar1 + 1, bar2 - bar1 - 1)),
                       trimmed(text.substr(bar2 + 1))};
        if (std::string problem = checkLine(line); !problem.empty()) {
            list.error = where + problem;
            return list;
        }
        // Two entries with one name would write to the same file.
        if (!seen.insert(line.name).second) {
            list.error = where + "name '" + line.name + "' is used twice";
            return list;
        }
        list.lines.push_back(std::move(line));
    }
    if (list.lines.empty()) list.error = path + ": no voice lines";
    return list;
}

std::string findEspeak() {
    const char* pathVar = std::getenv("PATH");
    std::string dirs = pathVar != nullptr ? pathVar : "";
    size_t start = 0;
    // The last entry has no ':' after it, so end becomes the length and start then passes it. For
    // "/usr/bin:/bin" start goes 0, 9, 14 and the loop ends at length 13.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty PATH entries are skipped, not taken as the current folder.
        if (!dir.empty()) {
            std::string candidate = dir + "/espeak-ng";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Has espeak-ng write a temporary WAV, checks it, then trims, filters and levels the samples.
// Exactly one of error and samples is meant for use: when error is set, samples is empty.
SpokenLine speak(const std::string& espeak, const VoiceLine& line) {
    SpokenLine out;
    std::string pattern = (std::filesystem::temp_directory_path() / "soundmaker-XXXXXX.wav").string();
    // Creates the file and replaces the X's in pattern with its real name; 4 is the length of the
    // ".wav" suffix, which stays.
    int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) {
        out.error = "cannot make a temporary file: " + std::string(std::strerror(errno));
        return out;
    }
    // Only the name is needed from here on, because espeak-ng opens the file by path.
    close(fd);
    TempFile temp{pattern};

    if (std::string problem = runEspeak(espeak, line, temp.path); !problem.empty()) {
        out.error = problem;
        return out;
    }
    engine::WavResult wav = engine::readWav(temp.path);
    if (!wav.ok()) {
        out.error = "espeak-ng output unreadable: " + wav.error;
        return out;
    }
    // Nothing here resamples or mixes down, and save() labels the output as mono at kRate, so
    // another format would play back wrongly.
    if (wav.clip->channels != 1 || wav.clip->sampleRate != kRate) {
        out.error = "espeak-ng gave " + std::to_string(wav.clip->channels) + " channel(s) at " +
                    std::to_string(wav.clip->sampleRate) + " Hz; expected mono at " + std::to_string(kRate) + " Hz";
        return out;
    }
    // Checked before normalising, which would otherwise have next to nothing to scale up.
    if (peakOf(wav.clip->samples) < 1e-3f) {
        out.error = "espeak-ng produced silence";
        return out;
    }
    Signal s = trimSilence(wav.clip->samples);
    // The synthesiser's buzz is softened and its rumble removed so voices sit with the effects.
    filter(s, Biquad::Kind::HighPass, 90.0f);
    filter(s, Biquad::Kind::LowPass, 7000.0f);
    fadeEdges(s, 0.01f, 0.03f);
    // Comes last because the filters and fades can change the peak.
    normalise(s, kPeakDbfs);
    out.samples = std::move(s);
    return out;
}

} // namespace soundmaker
