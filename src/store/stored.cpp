#include "store/stored.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

#include <algorithm>
#include <climits>
#include <map>

namespace store {
namespace {

// The out-of-range values already reported in this run, so a reader that runs every frame warns once.
struct ReportedIndexes : engine::System {
    std::map<std::string, int, std::less<>> values;
};

} // namespace

engine::SettingsStore& settings() {
    return engine::Engine::current().settings();
}

int getInt(const IntKey& key) {
    return settings().getInt(key.name, key.fallback);
}

int getInt(const IntKey& key, int fallback) {
    return settings().getInt(key.name, fallback);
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
