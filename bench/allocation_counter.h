// Counts the program's own heap allocations: every call of the global operator new in this
// process (the C++ code's allocations; the GL driver and SDL allocate with malloc and are not
// counted). Linking allocation_counter.cpp replaces operator new and delete.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();
