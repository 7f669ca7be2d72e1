/*
 * Replaces the global operator new and delete with malloc and free, and adds one to a shared
 * counter for each call of a replaced new. Plain forms end the process when malloc fails; nothrow
 * forms return null.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    // Atomic, so threads allocating at once lose no count; relaxed, since no other data is ordered
    // by it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte new must still give a non-null pointer, while malloc(0) may return null.
    return std::malloc(size == 0 ? 1 : size);
}

// Without exceptions a failed plain new cannot throw; it ends the process as an uncaught
// bad_alloc would.
void* allocateOrAbort(std::size_t size) {
    void* block = allocate(size);
    if (!block) std::abort();
    return block;
}

} // namespace

std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return allocateOrAbort(size);
}
void* operator new[](std::size_t size) {
    return allocateOrAbort(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
