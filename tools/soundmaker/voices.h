// Voice-over lines: the list file, and speaking a line with espeak-ng into a finished clip.
#pragma once

#include "dsp.h"

#include <string>
#include <vector>

namespace soundmaker {

struct VoiceLine {
    std::string name;  // the file becomes voice_<name>.wav
    std::string voice; // an espeak-ng voice, e.g. "en-us+f3"
    std::string text;
};

struct VoiceList {
    std::vector<VoiceLine> lines;
    std::string error; // "<file>:<line>: <problem>" when the list is unusable
};

// One line per voice: `name | voice | text`; blank lines and lines starting with '#' are skipped.
VoiceList readVoiceList(const std::string& path);

// Full path of espeak-ng found on PATH, or empty.
std::string findEspeak();

struct SpokenLine {
    Signal samples; // mono at kRate, trimmed and normalised
    std::string error;
};

SpokenLine speak(const std::string& espeak, const VoiceLine& line);

} // namespace soundmaker
