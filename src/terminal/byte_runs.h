// How far a run of bytes of one kind goes, eight bytes a step: the interpreters' scan for plain text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr std::size_t wordBytes = sizeof(std::uint64_t);

// A word with value in each of its eight bytes.
constexpr std::uint64_t inEachByte(unsigned char value) { return 0x0101010101010101ULL * value; }

// The tests below set bit 7 of some byte when word holds such a byte, and leave every bit clear when it
// holds none; which bytes they mark beyond the first such one does not count (a borrow or a carry may
// spread), so they answer only whether there is one.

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

// The number of bytes from the start for which belongs is true: whole words for which stops finds
// nothing are skipped, the rest is looked at byte by byte. stops must find a byte wherever belongs is
// false for one.
template <typename WordTest, typename ByteTest>
std::size_t runLength(const unsigned char* bytes, std::size_t length, WordTest stops, ByteTest belongs) {
    std::size_t count = 0;
    if constexpr (unalignedWordLoads) {
        while (length - count >= wordBytes && !stops(wordAt(bytes + count))) count += wordBytes;
    } else {
        const std::size_t toBoundary = -reinterpret_cast<std::uintptr_t>(bytes) & (wordBytes - 1);
        for (const std::size_t head = std::min(toBoundary, length); count < head; ++count)
            if (!belongs(bytes[count])) return count;
        while (length - count >= wordBytes && !stops(wordAt<true>(bytes + count))) count += wordBytes;
    }
    while (count < length && belongs(bytes[count])) ++count;
    return count;
}

// Printable ASCII, 0x20 to 0x7E.
inline std::size_t printableAsciiRunLength(const unsigned char* bytes, std::size_t length) {
    return runLength(
        bytes, length, [](std::uint64_t word) { return anyByteBelow(word, 0x20) | anyByteAbove(word, 0x7E); },
        [](unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; });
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
