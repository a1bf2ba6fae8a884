// The replaced global allocation functions, each form, so every block is counted on its way in and out.
#include "heap_in_use.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread may allocate, and initialized at compile time, so allocations made by
// other globals' constructors are counted too.
std::atomic<long> bytesInUse{0};

// Counts the block's usable size, which may exceed the size asked for, because releaseBlock() can
// read that same figure back from the pointer alone. A request for 0 bytes becomes 1, since
// malloc(0) may return null and operator new must not.
void* countedBlock(std::size_t size) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block) bytesInUse += static_cast<long>(malloc_usable_size(block));
    return block;
}

void releaseBlock(void* block) noexcept {
    if (!block) return;
    // The size has to be read while the block is still allocated, so before free().
    bytesInUse -= static_cast<long>(malloc_usable_size(block));
    std::free(block);
}

void* blockOrThrow(std::size_t size) {
    if (void* block = countedBlock(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

long heapInUse() { return bytesInUse; }

void* operator new(std::size_t size) { return blockOrThrow(size); }
void* operator new[](std::size_t size) { return blockOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedBlock(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedBlock(size); }
void operator delete(void* block) noexcept { releaseBlock(block); }
void operator delete[](void* block) noexcept { releaseBlock(block); }
void operator delete(void* block, std::size_t) noexcept { releaseBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { releaseBlock(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { releaseBlock(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { releaseBlock(block); }
