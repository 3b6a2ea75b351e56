// Remembers the last few answers of a "first of type T" search, keyed by T, so a lookup asked again
// and again (a contact handler asking an object for its car) costs a few compares instead of a
// dynamic_cast over every candidate. The owner forgets the answers whenever the candidates change.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

template <class T>
inline constexpr char kTypeLookupKey = 0; // its address names T

class TypeLookupCache {
public:
    // The remembered answer for T, else find()'s (remembered, also when it is none).
    template <class T, class Find>
    T* get(Find&& find) const {
        const void* key = &kTypeLookupKey<T>;
        for (const Entry& e : entries_)
            if (e.key == key) return static_cast<T*>(e.found);
        T* found = find();
        Entry& e = entries_[next_];
        next_ = uint8_t((next_ + 1) % kEntries);
        e.key = key;
        e.found = const_cast<void*>(static_cast<const void*>(found));
        return found;
    }
    void forget() const { entries_ = {}; }

private:
    static constexpr int kEntries = 4;
    struct Entry {
        const void* key = nullptr;
        void* found = nullptr;
    };
    mutable std::array<Entry, kEntries> entries_{};
    mutable uint8_t next_ = 0;
};

} // namespace engine
