// How far a run of bytes of one kind goes, eight bytes a step: the interpreters' scan for plain text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr std::size_t wordBytes = sizeof(std::uint64_t);

// A word with value in each of its eight bytes.
constexpr std::uint64_t inEachByte(unsigned char value) { return 0x0101010101010101ULL * value; }

// The tests below set bit 7 of some bytes when word holds such a byte, and leave every bit clear when it
// holds none. The lowest byte they mark is the first such one (a borrow or a carry spreads only
// upwards); which bytes they mark beyond it does not count.

// A byte below limit (limit at most 0x80).
constexpr std::uint64_t anyByteBelow(std::uint64_t word, unsigned char limit) {
    return (word - inEachByte(limit)) & ~word & inEachByte(0x80);
}

// A byte above limit (limit at most 0x7F).
constexpr std::uint64_t anyByteAbove(std::uint64_t word, unsigned char limit) {
    return ((word + inEachByte(static_cast<unsigned char>(0x7F - limit))) | word) & inEachByte(0x80);
}

// A byte equal to value.
constexpr std::uint64_t anyByteEqual(std::uint64_t word, unsigned char value) {
    return anyByteBelow(word ^ inEachByte(value), 1);
}

// A byte from 0x80 on.
constexpr std::uint64_t anyHighByte(std::uint64_t word) { return word & inEachByte(0x80); }

// Whether a word loads from any address in an instruction or two. ARMv5 has no unaligned loads: there a
// word the compiler cannot prove aligned is loaded by a call, so the scan goes byte by byte to a word
// boundary first and then loads aligned words.
#if defined(__i386__) || defined(__x86_64__) || defined(__aarch64__) || defined(__ARM_FEATURE_UNALIGNED)
constexpr bool unalignedWordLoads = true;
#else
constexpr bool unalignedWordLoads = false;
#endif

// The eight bytes from bytes on, in any order (the tests above look at all of them alike); Aligned: bytes
// is on a word boundary.
template <bool Aligned = false>
inline std::uint64_t wordAt(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, Aligned ? __builtin_assume_aligned(bytes, wordBytes) : bytes, sizeof word);
    return word;
}

// Where in memory the lowest byte bit 7 marks of a nonzero mask lies (the words are loaded little-endian).
// In 32-bit halves: ARMv5 counts trailing zeros of 32 bits with its clz, of 64 bits by a call.
inline std::size_t firstMarkedByte(std::uint64_t mask) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the scans take a word's lowest byte as its first");
    const auto low = static_cast<std::uint32_t>(mask);
    return low ? static_cast<std::size_t>(__builtin_ctz(low)) / 8
               : 4 + static_cast<std::size_t>(__builtin_ctz(static_cast<std::uint32_t>(mask >> 32))) / 8;
}

// The number of bytes from the start for which belongs is true: a word at a time, the first word in which
// stops marks a byte ending the run at the lowest byte marked, the bytes after the last whole word one by
// one. stops must mark a word's first byte for which belongs is false as its lowest.
template <typename WordTest, typename ByteTest>
std::size_t runLength(const unsigned char* bytes, std::size_t length, WordTest stops, ByteTest belongs,
                      std::size_t count = 0) {
    if constexpr (!unalignedWordLoads) {
        const std::size_t toBoundary = -reinterpret_cast<std::uintptr_t>(bytes + count) & (wordBytes - 1);
        for (const std::size_t head = std::min(count + toBoundary, length); count < head; ++count)
            if (!belongs(bytes[count])) return count;
    }
    for (; length - count >= wordBytes; count += wordBytes)
        if (const std::uint64_t marked = stops(wordAt<!unalignedWordLoads>(bytes + count)))
            return count + firstMarkedByte(marked);
    while (count < length && belongs(bytes[count])) ++count;
    return count;
}

// Printable ASCII, 0x20 to 0x7E: the text of nearly all output, sixteen bytes a step where SSE2 is (as
// signed bytes, those above 0x1F and below 0x7F).
inline std::size_t printableAsciiRunLength(const unsigned char* bytes, std::size_t length) {
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i belowText = _mm_set1_epi8(0x1F);
    const __m128i deleteByte = _mm_set1_epi8(0x7F);
    for (; length - count >= 16; count += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + count));
        const __m128i text = _mm_and_si128(_mm_cmpgt_epi8(chunk, belowText), _mm_cmplt_epi8(chunk, deleteByte));
        if (const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(text)) & 0xFFFF)
            return count + static_cast<std::size_t>(__builtin_ctz(others));
    }
#endif
    return runLength(
        bytes, length, [](std::uint64_t word) { return anyByteBelow(word, 0x20) | anyByteAbove(word, 0x7E); },
        [](unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }, count);
}

// Bytes below 0x80.
inline std::size_t asciiRunLength(const unsigned char* bytes, std::size_t length) {
    return runLength(
        bytes, length, [](std::uint64_t word) { return anyHighByte(word); },
        [](unsigned char byte) { return byte < 0x80; });
}

// Bytes that are no C0 control and no DEL: 0x20 to 0x7E and 0x80 to 0xFF.
inline std::size_t nonControlRunLength(const unsigned char* bytes, std::size_t length) {
    return runLength(
        bytes, length, [](std::uint64_t word) { return anyByteBelow(word, 0x20) | anyByteEqual(word, 0x7F); },
        [](unsigned char byte) { return byte >= 0x20 && byte != 0x7F; });
}
