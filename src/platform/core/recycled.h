// Blocks of the small things the engine makes and drops by the thousand (objects, components, tweens,
// routine frames, delayed calls): a freed block is kept for the next one of its size instead of going
// back to the heap, so opening a level again, or a contact that starts a tween, asks the heap for
// nothing once the game has warmed up. Larger lists (up to 64 KiB) are kept by powers of two. Per
// thread; under AddressSanitizer every block goes straight back to the heap, so a use after free is
// still caught.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::recycled {

void* allocate(std::size_t size);
// `size` is the one the block was allocated with.
void release(void* block, std::size_t size) noexcept;
// Keeps at least `count` free blocks for things of `size` (the most a list keeps), so that a burst of
// them asks the heap for nothing; made ahead, before a scene plays.
void reserve(std::size_t size, unsigned count);

// For the small lists every object has (its components, its children).
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 16, "recycled blocks are aligned for 16 bytes");
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(recycled::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { recycled::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

} // namespace engine::recycled

// Gives a class (and the classes derived from it, when its destructor is virtual) recycled blocks.
#define HX_RECYCLED_ALLOCATION                                                                            \
    static void* operator new(std::size_t size) { return ::engine::recycled::allocate(size); }            \
    static void operator delete(void* block, std::size_t size) noexcept {                                \
        ::engine::recycled::release(block, size);                                                         \
    }
