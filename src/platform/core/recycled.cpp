#include "platform/core/recycled.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HX_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HX_RECYCLE 0
#endif
#endif
#ifndef HX_RECYCLE
#define HX_RECYCLE 1
#endif

namespace engine::recycled {

#if HX_RECYCLE
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kSmallClasses = 64; // up to 1 KiB, in steps of 16 bytes
// Larger blocks (a particle system's list, say) in powers of two from 2 to 64 KiB; larger ones come
// from the heap every time.
constexpr std::size_t kLargeClasses = 6;
constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;
// Enough for a few scenes' worth of each small size; what a bigger scene frees beyond that goes back.
constexpr unsigned kKeptPerClass = 16384;
// Of a large size, some 512 KiB's worth.
constexpr std::size_t kKeptLargeBytes = 512 * 1024;

struct FreeBlock {
    FreeBlock* next;
};
struct FreeList {
    FreeBlock* head;
    unsigned count;
};

// Plain values, so they stay readable while the thread's other locals are destroyed.
thread_local FreeList t_lists[kClasses];
thread_local bool t_closed = false;

// Returns the kept blocks to the heap when the thread ends; later releases go straight back.
struct Closer {
    bool armed = false;
    ~Closer() {
        t_closed = true;
        for (FreeList& list : t_lists)
            while (FreeBlock* b = list.head) {
                list.head = b->next;
                ::operator delete(static_cast<void*>(b));
            }
    }
};
thread_local Closer t_closer;

std::size_t classOf(std::size_t size) {
    if (size <= kSmallClasses * kGrain) return (size + kGrain - 1) / kGrain - 1;
    std::size_t c = kSmallClasses, block = 2 * kSmallClasses * kGrain;
    while (block < size && c < kClasses) {
        block *= 2;
        ++c;
    }
    return c; // kClasses when too large for any
}

std::size_t blockSize(std::size_t c) {
    return c < kSmallClasses ? (c + 1) * kGrain : (2 * kSmallClasses * kGrain) << (c - kSmallClasses);
}

unsigned keptIn(std::size_t c) {
    return c < kSmallClasses ? kKeptPerClass : unsigned(kKeptLargeBytes / blockSize(c));
}

} // namespace

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    const std::size_t c = classOf(size);
    if (c < kClasses && !t_closed) {
        t_closer.armed = true; // constructs it, so that it drains the lists when the thread ends
        FreeList& list = t_lists[c];
        if (FreeBlock* b = list.head) {
            list.head = b->next;
            --list.count;
            return b;
        }
        return ::operator new(blockSize(c));
    }
    return ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    const std::size_t c = classOf(size);
    if (c < kClasses) {
        FreeList& list = t_lists[c];
        if (!t_closed && list.count < keptIn(c)) {
            list.head = new (block) FreeBlock{list.head};
            ++list.count;
            return;
        }
    }
    ::operator delete(block);
}

void reserve(std::size_t size, unsigned count) {
    if (size == 0) size = 1;
    const std::size_t c = classOf(size);
    if (c >= kClasses || t_closed) return;
    t_closer.armed = true;
    FreeList& list = t_lists[c];
    if (count > keptIn(c)) count = keptIn(c);
    while (list.count < count) {
        list.head = new (::operator new(blockSize(c))) FreeBlock{list.head};
        ++list.count;
    }
}

#else

void* allocate(std::size_t size) { return ::operator new(size == 0 ? 1 : size); }
void release(void* block, std::size_t) noexcept { ::operator delete(block); }
void reserve(std::size_t, unsigned) {}

#endif

} // namespace engine::recycled
