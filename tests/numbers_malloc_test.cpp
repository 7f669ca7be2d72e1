// The status rows' digits come from the C library's snprintf, in every frame: on glibc it must not
// call malloc for them. malloc, calloc, realloc and free are replaced in this program, as glibc
// allows, by ones that count and hand on to glibc's own; operator new is counted elsewhere
// (frame_alloc_test), but the C library allocates with malloc.
#include "effect/format_number.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>

// glibc's allocator under its own names, which it exports for replacements such as these.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<unsigned long> calls{0};

void countCall() {
    if (counting.load(std::memory_order_relaxed)) calls.fetch_add(1, std::memory_order_relaxed);
}

// Calls of the allocator while `work` runs.
template <typename Work> unsigned long allocationsIn(Work work) {
    calls = 0;
    counting = true;
    work();
    counting = false;
    return calls;
}

} // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    countCall();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    countCall();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) noexcept {
    countCall();
    return __libc_realloc(pointer, size);
}
extern "C" void free(void* pointer) noexcept {
    __libc_free(pointer);
}

namespace {

TEST(NumberText, TheDigitsAllocateNothing) {
    // The counter itself must see an allocation made here.
    EXPECT_EQ(allocationsIn([] {
                  void* volatile probe = std::malloc(16);
                  std::free(probe);
              }),
              1u);

    // The frame's values and the far ends of the doubles, whose exact expansions are the longest.
    const double values[] = {0.0,
                             60.0,
                             59.94,
                             -0.2,
                             9999.7,
                             0.099996,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min()};
    char text[30];
    for (const double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(allocationsIn([&] { formatNumber(value, text, sizeof text); }), 0u);
        EXPECT_EQ(allocationsIn([&] { formatMilliseconds(static_cast<float>(value), text, sizeof text); }),
                  0u);
        if (value > 0) {
            char digits[40];
            int exponent = 0;
            EXPECT_EQ(allocationsIn([&] { significantDigits(value, 40, digits, exponent); }), 0u);
        }
    }
}

} // namespace
