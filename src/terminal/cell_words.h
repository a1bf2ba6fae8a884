// Cells as 64-bit words: a cell is its pen's bits ORed with its code, so runs of text and blanks are
// stored several cells at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include "terminal/cell.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A cell as one 64-bit word and back. The compiler is told the cell's alignment, which it does not take
// from the type: unknown, the copy would be a call where unaligned loads are missing (ARMv5).
inline std::uint64_t bitsOf(const Cell& cell) {
    std::uint64_t bits;
    std::memcpy(&bits, __builtin_assume_aligned(&cell, alignof(Cell)), sizeof bits);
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

// ARM without NEON (the handheld's ARMv5) stores two cells in one instruction: a store multiple of four
// registers, the cells' low and high words in turn, with the address moved on. The compiler makes one
// only of its own copies, so it is written out; the registers are the four the list names.
#if defined(__arm__) && !defined(__thumb__)
#define ZARNAK_ARM_STORE_MULTIPLE 1
#define ZARNAK_TWO_CELLS "stmia %0!, {r4-r7}\n\t"
#endif

// count cells of the word blank from to on.
inline void storeBlankCells(Cell* to, int count, std::uint64_t blank) {
#if defined(ZARNAK_ARM_STORE_MULTIPLE)
    register std::uint32_t low0 asm("r4") = static_cast<std::uint32_t>(blank);
    register std::uint32_t high0 asm("r5") = static_cast<std::uint32_t>(blank >> 32);
    register std::uint32_t low1 asm("r6") = low0;
    register std::uint32_t high1 asm("r7") = high0;
    for (; count >= 16; count -= 16)
        asm volatile(ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS
                     ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS ZARNAK_TWO_CELLS
                     : "+r"(to) : "r"(low0), "r"(high0), "r"(low1), "r"(high1) : "memory");
    for (; count >= 2; count -= 2)
        asm volatile(ZARNAK_TWO_CELLS : "+r"(to) : "r"(low0), "r"(high0), "r"(low1), "r"(high1) : "memory");
    if (count > 0) asm volatile("stmia %0, {r4-r5}" : : "r"(to), "r"(low0), "r"(high0) : "memory");
#else
    // Two cells to a 16-byte store, sixteen cells a step, then the pairs left by a jump into the stores
    // and the last odd cell alone.
    typedef std::uint64_t TwoCells __attribute__((vector_size(16), may_alias, aligned(alignof(Cell))));
    const TwoCells two = {blank, blank};
    TwoCells* pairs = reinterpret_cast<TwoCells*>(to);
    for (; count >= 16; count -= 16, pairs += 8)
        pairs[0] = pairs[1] = pairs[2] = pairs[3] = pairs[4] = pairs[5] = pairs[6] = pairs[7] = two;
    CellWord* const rest = reinterpret_cast<CellWord*>(pairs);  // count cells left from here
    switch (count / 2) {
        case 7: pairs[6] = two; [[fallthrough]];
        case 6: pairs[5] = two; [[fallthrough]];
        case 5: pairs[4] = two; [[fallthrough]];
        case 4: pairs[3] = two; [[fallthrough]];
        case 3: pairs[2] = two; [[fallthrough]];
        case 2: pairs[1] = two; [[fallthrough]];
        case 1: pairs[0] = two; [[fallthrough]];
        default: break;
    }
    if (count % 2) rest[count - 1] = blank;
#endif
}

// count cells from codes (a byte each) in the pen whose bits are penBits.
inline void storeByteCells(Cell* to, const unsigned char* codes, int count, std::uint64_t penBits) {
#if defined(ZARNAK_ARM_STORE_MULTIPLE)
    const auto low = static_cast<std::uint32_t>(penBits);
    register std::uint32_t cell0 asm("r4");
    register std::uint32_t high0 asm("r5") = static_cast<std::uint32_t>(penBits >> 32);
    register std::uint32_t cell1 asm("r6");
    register std::uint32_t high1 asm("r7") = high0;
    for (; count >= 4; count -= 4, codes += 4) {
        cell0 = codes[0] | low;
        cell1 = codes[1] | low;
        asm volatile(ZARNAK_TWO_CELLS : "+r"(to) : "r"(cell0), "r"(high0), "r"(cell1), "r"(high1) : "memory");
        cell0 = codes[2] | low;
        cell1 = codes[3] | low;
        asm volatile(ZARNAK_TWO_CELLS : "+r"(to) : "r"(cell0), "r"(high0), "r"(cell1), "r"(high1) : "memory");
    }
    for (; count >= 2; count -= 2, codes += 2) {
        cell0 = codes[0] | low;
        cell1 = codes[1] | low;
        asm volatile(ZARNAK_TWO_CELLS : "+r"(to) : "r"(cell0), "r"(high0), "r"(cell1), "r"(high1) : "memory");
    }
    if (count > 0) {
        cell0 = codes[0] | low;
        asm volatile("stmia %0, {r4-r5}" : : "r"(to), "r"(cell0), "r"(high0) : "memory");
    }
#else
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
    for (; k < count; ++k) cells[k] = penBits | codes[k];
#endif
}
