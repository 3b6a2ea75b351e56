// The game's sound effects as recipes: each one builds its finished, normalised signal from fixed seeds.
#pragma once

#include "dsp.h"

#include <string>
#include <vector>

namespace soundmaker {

// Peak level of every shipped sound: loud enough, with headroom against clipping in the mixer.
constexpr float kPeakDbfs = -3.0f;

struct Effect {
    std::string name; // file name without ".wav"
    Signal (*make)();
};

const std::vector<Effect>& effects();

} // namespace soundmaker
