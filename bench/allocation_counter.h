// Counts calls of the global operator new in this process: all of the program's own heap
// allocations. SDL and most of the GL driver allocate with malloc and are not counted, but
// llvmpipe compiles a shader variant with LLVM, in C++, the first time it meets a state; so a
// frame is only judged after warm-up frames of the same state. Linking allocation_counter.cpp
// replaces operator new and delete.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();
