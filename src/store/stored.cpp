#include "store/stored.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <climits>
#include <map>

namespace store {
namespace {

// The out-of-range values already reported in this run, so a reader that runs every frame warns once.
struct ReportedIndexes : engine::System {
    std::map<std::string, int, std::less<>> values;
};

// Ints read lately, kept until the store changes: many readers look at the same few keys every frame, and a
// hit costs a compare of the key's bytes where a read of the store hashes the key and walks a bucket. A key
// may sit in either of two slots chosen by where its text lies (a catalogue key always lies in one place),
// and a slot is trusted only when the text, the default and the store's revision all match, so a stale or
// mistaken slot is just a miss.
struct RecentInt {
    std::uint64_t revision = 0; // the store's; 0 is never one
    std::uint64_t used = 0;
    const char* where = nullptr;
    int fallback = 0;
    int value = 0;
    std::uint8_t length = 0;
    char text[31] = {};
};
constexpr size_t kRecentInts = 256;
struct RecentInts {
    std::array<RecentInt, kRecentInts + 1> slots;
    std::uint64_t reads = 0;
};
thread_local RecentInts recentInts;

int readInt(std::string_view name, int fallback) {
    const engine::SettingsStore& store = settings();
    if (name.empty() || name.size() > sizeof(RecentInt::text)) return store.getInt(name, fallback);
    const std::uint64_t revision = store.revision();
    const auto at = std::uint64_t(reinterpret_cast<std::uintptr_t>(name.data()));
    RecentInt* pair = &recentInts.slots[size_t((at * 0x9E3779B97F4A7C15ull) >> 56)];
    const std::uint64_t now = ++recentInts.reads;
    for (RecentInt* slot : {pair, pair + 1})
        if (slot->revision == revision && slot->where == name.data() && slot->length == name.size() &&
            slot->fallback == fallback && std::memcmp(slot->text, name.data(), name.size()) == 0) {
            slot->used = now;
            return slot->value;
        }
    // Into the slot that holds nothing of this revision, else the one read longer ago.
    RecentInt& slot = pair[0].revision != revision                                  ? pair[0]
                      : pair[1].revision != revision || pair[1].used < pair[0].used ? pair[1]
                                                                                    : pair[0];
    slot.value = store.getInt(name, fallback);
    slot.revision = revision;
    slot.used = now;
    slot.where = name.data();
    slot.length = std::uint8_t(name.size());
    std::memcpy(slot.text, name.data(), name.size());
    slot.fallback = fallback;
    return slot.value;
}

} // namespace

engine::SettingsStore& settings() {
    return engine::Engine::current().settings();
}

int getInt(const IntKey& key) {
    return readInt(key.name, key.fallback);
}

int getInt(const IntKey& key, int fallback) {
    return readInt(key.name, fallback);
}

void setInt(const IntKey& key, int value) {
    settings().setInt(key.name, value);
}

std::string getString(const StringKey& key) {
    return settings().getString(key.name);
}

void setString(const StringKey& key, const std::string& value) {
    settings().setString(key.name, value);
}

int addClamped(int value, long long delta) {
    // Any delta past twice the int range saturates anyway; bounding it keeps the wide sum exact.
    constexpr long long kReach = 1LL << 33;
    const long long sum = (long long)value + std::clamp(delta, -kReach, kReach);
    return int(std::clamp(sum, (long long)INT_MIN, (long long)INT_MAX));
}

int addInt(const IntKey& key, long long delta) {
    const int sum = addClamped(getInt(key), delta);
    setInt(key, sum);
    return sum;
}

int storedIndex(const IntKey& key, int count, OutOfRange rule) {
    if (count <= 0) return 0;
    int value = getInt(key);
    if (value >= 0 && value < count) return value;
    int reading = 0;
    if (rule == OutOfRange::Clamp)
        reading = std::clamp(value, 0, count - 1);
    else if (key.fallback >= 0 && key.fallback < count)
        reading = key.fallback;
    auto& reported = engine::Engine::current().system<ReportedIndexes>().values;
    auto it = reported.find(key.name);
    if (it != reported.end() && it->second == value) return reading;
    reported[std::string(key.name)] = value;
    engine::log::warning("stored \"" + std::string(key.name) + "\" = " + std::to_string(value) +
                         " is outside 0.." + std::to_string(count - 1) + "; reading it as " +
                         std::to_string(reading));
    return reading;
}

} // namespace store
