// The replaced global allocation functions, each form, so every block is counted on its way in and out.
#include "support/heap_in_use.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> bytesInUse{0};

// Each block carries the size asked for in front of it: the allocator's own slack, which depends on
// which free chunk it reuses, is no memory the program holds.
constexpr std::size_t header = alignof(std::max_align_t);

void* countedBlock(std::size_t size) noexcept {
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    bytesInUse += static_cast<long>(size);
    return block + header;
}

void releaseBlock(void* block) noexcept {
    if (!block) return;
    unsigned char* start = static_cast<unsigned char*>(block) - header;
    bytesInUse -= static_cast<long>(*reinterpret_cast<std::size_t*>(start));
    std::free(start);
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
