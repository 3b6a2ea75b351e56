// The text file of the stored settings: a versioned header, one escaped entry a line, and a CRC-32 over it
// all, so that a damaged or cut-short file is refused whole instead of half-read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<std::int32_t, std::string>;

struct SettingEntry {
    std::string key;
    SettingValue value;
    bool operator==(const SettingEntry&) const = default;
};

// `entries` must be sorted by key with no key twice, as the decoder insists on it.
std::string encodeSettingsFile(std::span<const SettingEntry> entries);

struct DecodedSettings {
    std::vector<SettingEntry> entries;
    std::string error; // empty when the file is good; else what is wrong and on which line
    bool ok() const { return error.empty(); }
};
DecodedSettings decodeSettingsFile(std::string_view bytes);

// CRC-32 of IEEE 802.3 (the zlib one).
std::uint32_t crc32(std::string_view bytes);

} // namespace engine
