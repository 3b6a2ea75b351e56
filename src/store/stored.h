// Reads and writes of the stored settings by catalogue key, on the running engine's store. Reads of an
// absent key give the key's default; values are never validated here (their readers decide).
#pragma once

#include "store/keys.h"

#include <string>

namespace engine {
class SettingsStore;
}

namespace store {

engine::SettingsStore& settings();

int getInt(const IntKey& key);
// The same key read with a default of the caller's own (a reader whose default is authored).
int getInt(const IntKey& key, int fallback);
void setInt(const IntKey& key, int value);
std::string getString(const StringKey& key);
void setString(const StringKey& key, const std::string& value);

// Stored values come from a file a player can edit, so any int may be there: sums are taken in a wider
// type and clamped to the int range, never wrapped (a wrapped level number or coin balance is garbage,
// and signed overflow is undefined).
int addClamped(int value, long long delta);
// Reads the key, adds `delta` as above, stores the sum and returns it.
int addInt(const IntKey& key, long long delta);

// How a stored value that is used as an index reads when it is outside [0, count).
enum class OutOfRange {
    // Packs, pictures, bodies: the key's default (the fresh-install choice), or 0 if that is outside too.
    UseDefault,
    // Levels: the nearest valid index, so a player past the last level replays the last one.
    Clamp,
};

// The stored value as an index into a list of `count` entries; 0 when the list is empty. An index
// outside the list is read as `rule` says and logged with the key and the value (once per run for
// each key and value, since some readers run every frame); the stored value itself is left as it is.
int storedIndex(const IntKey& key, int count, OutOfRange rule);

} // namespace store
