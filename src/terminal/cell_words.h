// Cells as 64-bit words: a cell is its pen's bits ORed with its code, so runs of text are stored
// several cells at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include "terminal/cell.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A cell as one 64-bit word and back.
inline std::uint64_t bitsOf(const Cell& cell) {
    std::uint64_t bits;
    std::memcpy(&bits, &cell, sizeof bits);
    return bits;
}
inline Cell cellOfBits(std::uint64_t bits) {
    Cell cell;
    std::memcpy(&cell, &bits, sizeof cell);
    return cell;
}

// A cell's word stored at the cell's alignment: no copy through the stack, and no call where unaligned
// stores are not allowed (ARMv5).
typedef std::uint64_t CellWord __attribute__((may_alias, aligned(alignof(Cell))));

// count cells from codes (a byte each) in the pen whose bits are penBits.
inline void storeByteCells(Cell* to, const unsigned char* codes, int count, std::uint64_t penBits) {
    CellWord* cells = reinterpret_cast<CellWord*>(to);
    int k = 0;
#if defined(__SSE2__)
    // Eight cells a step: the codes widened to 32 bits with the pen's low word, interleaved with its high
    // word. A run's last eight are stored again where it is not a multiple of eight: the same words.
    if (count >= 8) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(penBits)));
        const __m128i high = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(penBits >> 32)));
        const auto eight = [&](int from) {
            const __m128i words = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(codes + from)), zero);
            const __m128i first = _mm_or_si128(_mm_unpacklo_epi16(words, zero), low);
            const __m128i second = _mm_or_si128(_mm_unpackhi_epi16(words, zero), low);
            __m128i* out = reinterpret_cast<__m128i*>(cells + from);
            _mm_storeu_si128(out, _mm_unpacklo_epi32(first, high));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(first, high));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(second, high));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(second, high));
        };
        for (; k + 8 <= count; k += 8) eight(k);
        if (k < count) eight(count - 8);
        return;
    }
#endif
#pragma GCC unroll 4
    for (; k < count; ++k) cells[k] = penBits | codes[k];
}
