// soundmaker: writes the game's sound effects and voice-overs as 16-bit mono WAV files.
//   soundmaker --out DIR [--only NAME] [--voices FILE]
#include "effects.h"
#include "voices.h"

#include "platform/media/wav.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace soundmaker;

constexpr const char* kUsage =
    "usage: soundmaker --out DIR [--only NAME] [--voices FILE]\n"
    "  --out DIR      folder for the .wav files (created if missing)\n"
    "  --only NAME    make one sound, e.g. crash or voice_watch_out\n"
    "  --voices FILE  voice-over list (default: the voices.txt beside the tool's source)\n";

struct Options {
    std::string out;
    std::string only;
    // The default comes from a macro that the build must define; --voices replaces it.
    std::string voices = HX_SOUNDMAKER_VOICES;
};

// Reads each flag together with the argument after it, so a flag that comes last, with no value,
// ends in the "unexpected argument" branch. When a flag is repeated, the last value wins.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--only" && hasValue) {
            o.only = argv[++i];
            // "crash.wav" becomes "crash". A bare ".wav" is left alone, because an empty name
            // would mean "make every sound".
            if (o.only.size() > 4 && o.only.ends_with(".wav")) o.only.resize(o.only.size() - 4);
        } else if (a == "--voices" && hasValue) {
            o.voices = argv[++i];
        } else {
            std::fprintf(stderr, "soundmaker: unexpected argument '%s'\n", a.c_str());
            return false;
        }
    }
    if (o.out.empty()) std::fprintf(stderr, "soundmaker: --out DIR is required\n");
    return !o.out.empty();
}

// Returns false after reporting a write error, so the caller decides whether to go on.
bool save(const std::filesystem::path& dir, const std::string& name, const Signal& samples) {
    std::string path = (dir / (name + ".wav")).string();
    std::string error = engine::writeWav16(path, engine::AudioClipData{kRate, 1, samples});
    if (!error.empty()) {
        std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s (%.2f s, peak %.1f dBFS, rms %.1f dBFS)\n", path.c_str(),
                static_cast<double>(samples.size()) / kRate, 20.0 * std::log10(peakOf(samples)),
                20.0 * std::log10(rmsOf(samples)));
    return true;
}

} // namespace

// Makes the built-in effects first, then the voices. Exit status is 0 on success, 1 when something
// could not be made or read, and 2 for bad arguments or an unknown sound name.
int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "soundmaker: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
        return 1;
    }

    bool ok = true;
    bool found = false;
    for (const Effect& e : effects()) {
        if (!o.only.empty() && o.only != e.name) continue;
        found = true;
        // save() stands left of && so that it still runs after an earlier failure; with ok first,
        // one bad file would stop the rest from being written.
        ok = save(o.out, e.name, e.make()) && ok;
    }
    // A single effect needs neither the voice list nor espeak-ng, so the run ends before either
    // can fail it.
    if (found && !o.only.empty()) return ok ? 0 : 1;

    VoiceList list = readVoiceList(o.voices);
    if (!list.error.empty()) {
        std::fprintf(stderr, "soundmaker: %s\n", list.error.c_str());
        return 1;
    }
    std::vector<VoiceLine> wanted;
    for (const VoiceLine& line : list.lines) {
        // --only voice_watch_out selects the list entry named watch_out.
        if (o.only.empty() || o.only == "voice_" + line.name) wanted.push_back(line);
    }
    // Reached only with --only, since readVoiceList reports a list without entries as an error.
    if (wanted.empty()) {
        std::fprintf(stderr, "soundmaker: no sound named '%s'; known:", o.only.c_str());
        for (const Effect& e : effects()) std::fprintf(stderr, " %s", e.name.c_str());
        for (const VoiceLine& line : list.lines) std::fprintf(stderr, " voice_%s", line.name.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    std::string espeak = findEspeak();
    if (espeak.empty()) {
        std::fprintf(stderr,
                     "soundmaker: voices skipped: espeak-ng is not on PATH (install the Debian package espeak-ng "
                     "to make the %zu voice_*.wav files)\n",
                     wanted.size());
        // A full run without espeak-ng still succeeds if the effects were written, but a voice
        // asked for by name counts as a failure.
        return o.only.empty() && ok ? 0 : 1;
    }
    for (const VoiceLine& line : wanted) {
        SpokenLine spoken = speak(espeak, line);
        if (!spoken.error.empty()) {
            std::fprintf(stderr, "soundmaker: voice_%s: %s\n", line.name.c_str(), spoken.error.c_str());
            // One failed voice marks the run as failed, and the remaining voices are still made.
            ok = false;
            continue;
        }
        ok = save(o.out, "voice_" + line.name, spoken.samples) && ok;
    }
    return ok ? 0 : 1;
}
