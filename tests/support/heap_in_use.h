// The bytes this test program holds through new and delete, as each block was asked for: the global
// allocation functions are replaced to count them, so blocks the allocator keeps cached after a delete do
// not count as in use, under AddressSanitizer too.
#pragma once

long heapInUse();
