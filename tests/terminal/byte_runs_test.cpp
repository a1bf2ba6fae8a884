// The word-at-a-time run scans against a byte-by-byte reading of the same rule.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "terminal/byte_runs.h"

namespace {

struct Scan {
    const char* name;
    std::size_t (*runLength)(const unsigned char*, std::size_t);
    bool (*belongs)(unsigned char);
};

const Scan scans[] = {
    {"printableAscii", printableAsciiRunLength, [](unsigned char b) { return b >= 0x20 && b <= 0x7E; }},
    {"ascii", asciiRunLength, [](unsigned char b) { return b < 0x80; }},
    {"nonControl", nonControlRunLength, [](unsigned char b) { return b >= 0x20 && b != 0x7F; }},
};

std::size_t expectedLength(const Scan& scan, const std::vector<unsigned char>& bytes) {
    std::size_t count = 0;
    while (count < bytes.size() && scan.belongs(bytes[count])) ++count;
    return count;
}

// The buffer is exactly as long as the run may be, so a read past its end shows under the sanitizers.
std::size_t scanned(const Scan& scan, const std::vector<unsigned char>& bytes) {
    return scan.runLength(bytes.data(), bytes.size());
}

class ByteRuns : public ::testing::TestWithParam<Scan> {};

// Every byte value at every place of the first three words, in a run of 'a' (which all scans take).
TEST_P(ByteRuns, EachByteValueAtEachPlace) {
    const Scan& scan = GetParam();
    for (int value = 0; value < 256; ++value)
        for (std::size_t place = 0; place < 24; ++place) {
            std::vector<unsigned char> bytes(24, 'a');
            bytes[place] = static_cast<unsigned char>(value);
            ASSERT_EQ(scanned(scan, bytes), expectedLength(scan, bytes))
                << "byte " << value << " at " << place;
        }
}

// Two neighbours of every pair of values: a borrow or carry out of the first must not hide the second.
TEST_P(ByteRuns, EachPairOfNeighbours) {
    const Scan& scan = GetParam();
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            for (std::size_t place : {0, 3, 6, 7}) {
                std::vector<unsigned char> bytes(16, 'a');
                bytes[place] = static_cast<unsigned char>(first);
                bytes[place + 1] = static_cast<unsigned char>(second);
                ASSERT_EQ(scanned(scan, bytes), expectedLength(scan, bytes))
                    << "bytes " << first << ", " << second << " at " << place;
            }
}

// Lengths that are no multiple of a word, from none on, with the stopping byte anywhere or nowhere.
TEST_P(ByteRuns, RandomRunsOfEveryLength) {
    const Scan& scan = GetParam();
    std::mt19937 generator(515);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> chance(0, 15);
    for (std::size_t length = 0; length < 40; ++length)
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<unsigned char> bytes(length);
            // mostly bytes the scan takes, so the runs are long
            for (unsigned char& byte : bytes) {
                byte = static_cast<unsigned char>(anyByte(generator));
                while (chance(generator) != 0 && !scan.belongs(byte))
                    byte = static_cast<unsigned char>(anyByte(generator));
            }
            ASSERT_EQ(scanned(scan, bytes), expectedLength(scan, bytes)) << "length " << length;
        }
}

// Runs starting at every place within a word (where unaligned loads are missing, the scan goes to a
// word boundary byte by byte first), ending at the buffer's end.
TEST_P(ByteRuns, RunsAtEveryAlignment) {
    const Scan& scan = GetParam();
    std::mt19937 generator(38);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> chance(0, 31);
    for (std::size_t offset = 0; offset < 2 * wordBytes; ++offset)
        for (std::size_t length = 0; length < 40; ++length)
            for (int trial = 0; trial < 40; ++trial) {
                std::vector<unsigned char> bytes(offset + length);
                for (unsigned char& byte : bytes) {
                    byte = static_cast<unsigned char>(anyByte(generator));
                    while (chance(generator) != 0 && !scan.belongs(byte))
                        byte = static_cast<unsigned char>(anyByte(generator));
                }
                const std::vector<unsigned char> run(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end());
                ASSERT_EQ(scan.runLength(bytes.data() + offset, length), expectedLength(scan, run))
                    << "offset " << offset << ", length " << length;
            }
}

INSTANTIATE_TEST_SUITE_P(Scans, ByteRuns, ::testing::ValuesIn(scans),
                         [](const ::testing::TestParamInfo<Scan>& info) { return info.param.name; });

}  // namespace
