// The UTF-8 decoder: well-formed sequences give their code point, every other byte its Latin-1 value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/utf8_decoder.h"

namespace {

using Bytes = std::vector<unsigned char>;
using CodePoints = std::vector<char32_t>;

// Feeds every byte, then flushes what is left open. A byte that gives nothing must be held in an open
// sequence: a byte neither given nor held is lost.
CodePoints decode(Utf8Decoder& decoder, const Bytes& bytes) {
    CodePoints decoded;
    // Four is the most a single feed can give: three bytes held from a broken four-byte sequence
    // and the byte that broke it.
    char32_t out[4];
    for (const unsigned char byte : bytes) {
        const int count = decoder.feed(byte, out);
        // A count of 0 is fine while the byte is held. The check sits in this helper, so it runs
        // for each byte of the tests that decode through it.
        EXPECT_TRUE(count > 0 || decoder.pending()) << std::hex << "byte " << int(byte) << " lost";
        EXPECT_LE(count, 4);
        decoded.insert(decoded.end(), out, out + count);
    }
    // Input that ends inside a sequence still has bytes held, and these come out one by one here.
    // The decoder is the caller's, so the flush also lets it be used again for the next input.
    const int count = decoder.flush(out);
    decoded.insert(decoded.end(), out, out + count);
    return decoded;
}

struct Case {
    const char* name;
    Bytes input;
    CodePoints expected;
};

std::ostream& operator<<(std::ostream& out, const Case& row) { return out << row.name; }

// A broken sequence gives its bytes back singly, and the byte that broke it is looked at afresh:
// in C3 C3 A9 the first C3 comes out alone and the second starts a sequence that gives E9.
// Overlong forms, surrogates and values above 10FFFF are refused in the same way, so E0 80 80
// comes out as three separate values.
const Case cases[] = {
    {"Ascii", {0x41, 0x00, 0x1B, 0x7F}, {0x41, 0x00, 0x1B, 0x7F}},
    {"TwoBytes", {0xC2, 0x80, 0xC3, 0xA9, 0xDF, 0xBF}, {0x80, 0xE9, 0x7FF}},
    {"ThreeBytes",
     {0xE0, 0xA0, 0x80, 0xE2, 0x94, 0x80, 0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80, 0xEF, 0xBF, 0xBF},
     {0x800, 0x2500, 0xD7FF, 0xE000, 0xFFFF}},
    {"FourBytes",
     {0xF0, 0x90, 0x80, 0x80, 0xF0, 0x9F, 0x98, 0x80, 0xF3, 0xBF, 0xBF, 0xBF, 0xF4, 0x8F, 0xBF, 0xBF},
     {0x10000, 0x1F600, 0xFFFFF, 0x10FFFF}},
    {"StrayContinuationBytes", {0x80, 0xBF, 0x41, 0xA9}, {0x80, 0xBF, 0x41, 0xA9}},
    {"LeadBytesOfNoSequence", {0xC0, 0x80, 0xC1, 0xBF, 0xF5, 0x80, 0xFF, 0xFE},
     {0xC0, 0x80, 0xC1, 0xBF, 0xF5, 0x80, 0xFF, 0xFE}},
    {"OverlongThreeBytes", {0xE0, 0x80, 0x80, 0xE0, 0x9F, 0xBF}, {0xE0, 0x80, 0x80, 0xE0, 0x9F, 0xBF}},
    {"OverlongFourBytes", {0xF0, 0x80, 0x80, 0x80, 0xF0, 0x8F, 0xBF, 0xBF},
     {0xF0, 0x80, 0x80, 0x80, 0xF0, 0x8F, 0xBF, 0xBF}},
    {"Surrogates", {0xED, 0xA0, 0x80, 0xED, 0xBF, 0xBF}, {0xED, 0xA0, 0x80, 0xED, 0xBF, 0xBF}},
    {"AboveTheLastCodePoint", {0xF4, 0x90, 0x80, 0x80, 0xF7, 0xBF, 0xBF, 0xBF},
     {0xF4, 0x90, 0x80, 0x80, 0xF7, 0xBF, 0xBF, 0xBF}},
    {"BrokenByAscii", {0xC3, 0x41, 0xE2, 0x94, 0x0A}, {0xC3, 0x41, 0xE2, 0x94, 0x0A}},
    {"BrokenByANewSequence", {0xC3, 0xC3, 0xA9, 0xE2, 0x94, 0xF0, 0x9F, 0x98, 0x80},
     {0xC3, 0xE9, 0xE2, 0x94, 0x1F600}},
    {"BrokenAtTheLastByte", {0xF0, 0x9F, 0x98, 0xFF}, {0xF0, 0x9F, 0x98, 0xFF}},
    {"LeftOpenAndFlushed", {0x41, 0xF0, 0x9F, 0x98}, {0x41, 0xF0, 0x9F, 0x98}},
};

class Decodes : public ::testing::TestWithParam<Case> {};

TEST_P(Decodes, ByteByByteThenFlush) {
    Utf8Decoder decoder;
    EXPECT_EQ(decode(decoder, GetParam().input), GetParam().expected);
    EXPECT_FALSE(decoder.pending());
}

// After a flush nothing of the last input is left to change the next.
TEST_P(Decodes, AgainAfterAFlush) {
    Utf8Decoder decoder;
    // The first result is dropped on purpose. This run only puts the decoder through the input and
    // the flush, so that state left behind would alter the second.
    decode(decoder, GetParam().input);
    EXPECT_EQ(decode(decoder, GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Decodes, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Utf8Decoder, OneFeedGivesAllFourCodePointsOfABrokenSequence) {
    Utf8Decoder decoder;
    char32_t out[4];
    EXPECT_EQ(decoder.feed(0xF0, out), 0);
    EXPECT_EQ(decoder.feed(0x9F, out), 0);
    EXPECT_EQ(decoder.feed(0x98, out), 0);
    // ASSERT stops the test on a different count, because the next line reads all four entries of
    // out.
    ASSERT_EQ(decoder.feed(0xFF, out), 4);
    EXPECT_EQ(CodePoints(out, out + 4), (CodePoints{0xF0, 0x9F, 0x98, 0xFF}));
}

TEST(Utf8Decoder, PendingWhileASequenceIsOpen) {
    Utf8Decoder decoder;
    char32_t out[4];
    EXPECT_FALSE(decoder.pending());
    decoder.feed(0xE2, out);
    EXPECT_TRUE(decoder.pending());
    decoder.feed(0x94, out);
    EXPECT_TRUE(decoder.pending());
    decoder.feed(0x80, out);
    EXPECT_FALSE(decoder.pending());
    decoder.feed(0xC3, out);
    EXPECT_TRUE(decoder.pending());
    // The single held C3 comes out, and a second flush finds nothing left to give.
    EXPECT_EQ(decoder.flush(out), 1);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.flush(out), 0);
}

TEST(Utf8Decoder, ResetDropsAnOpenSequence) {
    Utf8Decoder decoder;
    char32_t out[4];
    decoder.feed(0xE2, out);
    decoder.feed(0x94, out);
    decoder.reset();
    EXPECT_FALSE(decoder.pending());
    // Without the reset, 80 would complete E2 94 to 2500. Here it has to come out as a stray byte.
    EXPECT_EQ(decode(decoder, {0x80, 0x41}), (CodePoints{0x80, 0x41}));
}

// The caller must leave out surrogates, as the length is chosen by size alone and they would be
// encoded in three bytes.
Bytes encode(char32_t codePoint) {
    const int length = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    static const unsigned char leadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    Bytes bytes(length);
    // Filled from the last byte backwards, six bits at a time, until the bits for the lead byte
    // are left. For 2500 this gives 80, then 94, and the remaining 2 makes the lead byte E2.
    for (int index = length - 1; index > 0; --index, codePoint >>= 6)
        bytes[index] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    bytes[0] = static_cast<unsigned char>(leadMarks[length] | codePoint);
    return bytes;
}

TEST(Utf8Decoder, EveryScalarValueRoundTrips) {
    Utf8Decoder decoder;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Jumps over the surrogates D800 to DFFF, which have no well-formed encoding and would
        // come back as three values each.
        if (codePoint == 0xD800) codePoint = 0xE000;
        const CodePoints decoded = decode(decoder, encode(codePoint));
        ASSERT_EQ(decoded, CodePoints{codePoint}) << std::hex << "U+" << static_cast<unsigned>(codePoint);
    }
}

// The well-formed byte sequences of the Unicode standard as a table of byte ranges, one row per lead range.
struct WellFormed {
    // The limits hold for each position separately. Positions from length on are zero and are not
    // compared.
    unsigned char lowest[4];
    unsigned char highest[4];
    int length;
};
// The lead bytes E0, ED, F0 and F4 have rows of their own because their second byte has a narrower
// range than 80 to BF. C0, C1 and F5 to FF appear in no row, so they never start a sequence.
const WellFormed wellFormed[] = {
    {{0x00}, {0x7F}, 1},
    {{0xC2, 0x80}, {0xDF, 0xBF}, 2},
    {{0xE0, 0xA0, 0x80}, {0xE0, 0xBF, 0xBF}, 3},
    {{0xE1, 0x80, 0x80}, {0xEC, 0xBF, 0xBF}, 3},
    {{0xED, 0x80, 0x80}, {0xED, 0x9F, 0xBF}, 3},
    {{0xEE, 0x80, 0x80}, {0xEF, 0xBF, 0xBF}, 3},
    {{0xF0, 0x90, 0x80, 0x80}, {0xF0, 0xBF, 0xBF, 0xBF}, 4},
    {{0xF1, 0x80, 0x80, 0x80}, {0xF3, 0xBF, 0xBF, 0xBF}, 4},
    {{0xF4, 0x80, 0x80, 0x80}, {0xF4, 0x8F, 0xBF, 0xBF}, 4},
};

// What the decoder must give: at each byte, a well-formed sequence starting there is one code point;
// failing that, the byte is its own code point and the next byte starts afresh.
CodePoints reference(const Bytes& bytes) {
    CodePoints decoded;
    std::size_t index = 0;
    while (index < bytes.size()) {
        int taken = 0;
        for (const WellFormed& row : wellFormed) {
            // A sequence cut off by the end of the input cannot match, so its bytes come out
            // singly, just as the decoder's flush gives them.
            if (index + row.length > bytes.size()) continue;
            bool matches = true;
            for (int offset = 0; offset < row.length; ++offset)
                matches = matches && bytes[index + offset] >= row.lowest[offset] &&
                          bytes[index + offset] <= row.highest[offset];
            // The lead ranges of the rows do not overlap, so at most one row matches and the loop
            // needs no break.
            if (matches) taken = row.length;
        }
        if (taken == 0) {
            decoded.push_back(bytes[index++]);
            continue;
        }
        // The mask keeps the payload of the lead byte: 1F for two bytes, 0F for three, 07 for
        // four. A single byte is taken whole, since the mask of 3F would cut off one of its bits.
        char32_t codePoint = taken == 1 ? bytes[index] : bytes[index] & (0x7F >> taken);
        for (int offset = 1; offset < taken; ++offset)
            codePoint = codePoint << 6 | (bytes[index + offset] & 0x3F);
        decoded.push_back(codePoint);
        index += taken;
    }
    return decoded;
}

TEST(Utf8Decoder, EveryTwoBytesAsTheReferenceDecodes) {
    Utf8Decoder decoder;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            const Bytes bytes = {static_cast<unsigned char>(first), static_cast<unsigned char>(second)};
            // One decoder serves all 65536 pairs, so state left over from one pair would also show
            // as a mismatch in the next.
            ASSERT_EQ(decode(decoder, bytes), reference(bytes)) << std::hex << first << " " << second;
        }
}

// Every lead byte of a longer sequence with every second byte, then bytes from each class at both ends of
// the continuation ranges.
TEST(Utf8Decoder, LongerSequencesAsTheReferenceDecodes) {
    // Sixteen values for the third and fourth byte keep the run to about two million sequences,
    // where all values would need over two thousand million.
    const Bytes later = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                         0xBF, 0xC0, 0xC2, 0xE2, 0xED, 0xF0, 0xF4, 0xFF};
    Utf8Decoder decoder;
    for (int first = 0xE0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            for (const unsigned char third : later)
                for (const unsigned char fourth : later) {
                    const Bytes bytes = {static_cast<unsigned char>(first),
                                         static_cast<unsigned char>(second), third, fourth};
                    ASSERT_EQ(decode(decoder, bytes), reference(bytes))
                        << std::hex << first << " " << second << " " << int(third) << " " << int(fourth);
                }
}

}  // namespace
