// The terminal model against the layer's pixels: after any stream, in either interpreter, font and
// layout, the model drawn afresh gives the pixels its drawing frame by frame left.
#include "config/config.h"
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sessions/shell_output.h"
#include "support/record_invariant.h"
#include "support/test_env.h"

namespace {

struct Stream {
    const char* name;
    // Held as a std::string with its own length, because a random stream can contain zero bytes
    // that would end a C string early.
    std::string bytes;
};

std::string numberedLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += std::to_string(i) + "\r\n";
    return lines;
}

// The same seed gives the same bytes on each run with a given standard library, so a failing
// random stream can be replayed by its seed.
std::string randomStream(unsigned seed) {
    std::mt19937 generator(seed);
    // Mostly the bytes sequences are made of, so the random ones reach the edits.
    const std::string alphabet = "\033[;0123456789mHJKLMPX@ABCDrhl?7c\r\n\b\tx\x7f\xc3\xa9\x0e\x0f";
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string bytes;
    // Every seventh byte, from the first on, may take any value, 858 of the 6000; the rest come
    // from the alphabet.
    for (int i = 0; i < 6000; ++i)
        bytes += i % 7 == 0 ? static_cast<char>(anyByte(generator)) : alphabet[pick(generator)];
    return bytes;
}

// In Regions the margins are rows 5 to 10 and the cursor starts on row 10, so each of the eight
// line feeds scrolls the region rather than moving the cursor down.
const Stream streams[] = {
    {"LinesScrollingOff", numberedLines(70)},
    {"WrappingAtTheBottom", std::string(4000, 'w')},
    {"ColoursAndReverse", "\033[31mred\033[44mon blue\033[7mrev\033[0m \033[1;4mbold under\033[22;24m\033[33;41mx\r\n"},
    {"BackspaceTabAndDel", "abc\b\bX\tY\x7f\x7fZ\r\n\tq\x7f"},
    {"BasicEdits", "0123456789\033[5D\033[3@\033[2P\033[K\033[3;4Hmid\033[J\033[L\033[2;2H\033[1K\033[2J"},
    {"Regions", "\033[5;10r\033[10;1H" + numberedLines(8) + "\033[5;1H\033M\033M\033[3L\033[2M\033[r"},
    {"ConsoleEdits", "abcdefgh\033[4G\033[2@\033[3P\033[2X\033[4h12\033[4l\033[1J\033[0K\033[3J"},
    {"WideAndDecGraphics", "\xe4\xb8\x80\xe2\x94\x80\033(0lqk\033(B\033[?7lno wrap past the edge at all ok"},
    {"AlignmentAndReset", "\033#8\033[5;5Hx\033c after reset"},
    // Rows in one pen taking another: over part of them, over all, shifted, moved, past a blank gap.
    {"RowsOfOnePenTakingOthers",
     "one pen\r\033[31mX\033[0m\r\nabcdef\r\033[32mabcdefgh\033[0m\033[3Gq\r\nshifted\033[4D\033[2@\033[3P\r\n"
     "moved\033[L\033[Mx\r\n\033[44m\033[K\033[0mover a tail\033[20Gpast it\r\n"
     "\033[47m\033[K\033[37;47mgap\033[9Gin its own pen\033[0m\033[3Dz\r\n\033[7mreversed\033[0m\r\033[2Kx"},
    {"Random1", randomStream(1)},
    {"Random2", randomStream(2)},
    {"Random3", randomStream(3)},
};

struct Layout {
    const char* name;
    // Lines for the [GENERAL] section; the last must end in a newline, as the test appends the
    // next section header directly.
    const char* general;
};

// Across the four, each pairing of keyboard, term_size and emulation setting occurs once, without
// running all eight combinations.
const Layout layouts[] = {
    {"Basic6x10Keyboard", "vkeyboard=true\nterm_size=1\nscrollback=1000\n"},
    {"Basic4x6", "vkeyboard=false\nterm_size=2\nscrollback=3\n"},
    {"Console6x10", "emulation=linux\nvkeyboard=false\nterm_size=1\nscrollback=1000\n"},
    {"Console4x6Keyboard", "emulation=linux\nvkeyboard=true\nterm_size=2\nscrollback=50\n"},
};

class ModelInvariant : public testing::TestWithParam<std::tuple<Layout, Stream>> {};

TEST_P(ModelInvariant, theModelDrawnAfreshGivesTheLayersPixelsAfterEveryChunk) {
    const auto& [layout, stream] = GetParam();
    setUpTerminal(std::string("[GENERAL]\n") + layout.general + "[COLORS]\nbgcolor=2016\nfgcolor=0\n");
    const std::string& bytes = stream.bytes;
    // Steps of 97 bytes can cut an escape sequence or a UTF-8 character in two, so the interpreter
    // has to carry its state between calls. The 271 bytes of LinesScrollingOff go in as 97, 97 and
    // 77; a stream of up to 97 bytes is compared once, at its end.
    for (std::size_t at = 0; at < bytes.size(); at += 97) {
        interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                             std::min<std::size_t>(97, bytes.size() - at));
        // Stops at the first chunk that differs; the offset printed is where that chunk starts.
        ASSERT_EQ(firstCellUnlikeModel(testDisplay()), "") << "after byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, ModelInvariant, testing::Combine(testing::ValuesIn(layouts), testing::ValuesIn(streams)),
                         [](const auto& info) {
                             // Layout and stream names together must be unique and hold just
                             // letters, digits and underscores, as GoogleTest requires of
                             // parameter names.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
