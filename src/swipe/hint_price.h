// What a swipe-mode hint costs beyond the free first one of a level, read and validated from
// assets/config/hint.json (a price list of its own until the shop's catalogue holds it).
#pragma once

#include "platform/core/data_reader.h"

#include <filesystem>
#include <string>

namespace Game {

inline constexpr int kMaxHintPrice = 100000;

struct HintPriceLoad {
    int price = -1; // coins, 1 to kMaxHintPrice; -1 when the file was bad
    // Empty when the file was good: else "FILE: field 'PATH': problem".
    std::string error;
    bool ok() const { return error.empty(); }
};

HintPriceLoad readHintPrice(engine::DataReader& reader);
HintPriceLoad loadHintPrice(const std::filesystem::path& file);

} // namespace Game
