/*
 * Replaces the global operator new and delete so heap use can be read while a program runs. The
 * new forms go through allocate and the delete forms through release, which keep a running total
 * and its peak in two atomics. The functions between them read those values or restart the peak.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<std::size_t> bytesNow{0};
std::atomic<std::size_t> bytesPeak{0};

// Usable sizes on both sides, so a release takes off exactly what its allocation added.
void* allocate(std::size_t size) {
    // malloc(0) may return null, which the next line would take for a failure.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    const std::size_t now = bytesNow += malloc_usable_size(memory);
    std::size_t peak = bytesPeak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored more: with
    // now at 150 and peak raised from 100 to 200, nothing is written.
    while (now > peak && !bytesPeak.compare_exchange_weak(peak, now)) {
    }
    return memory;
}

void release(void* memory) {
    if (memory == nullptr) return;
    // The size has to be read before free, while the block is still allocated.
    bytesNow -= malloc_usable_size(memory);
    std::free(memory);
}
} // namespace

std::size_t heapBytesNow() {
    return bytesNow;
}

std::size_t heapBytesPeak() {
    return bytesPeak;
}

void resetHeapPeak() {
    bytesPeak = bytesNow.load();
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
// The size passed in is ignored: allocate added the usable size, which can be larger than the one
// requested.
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
