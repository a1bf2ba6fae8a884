// The console emulation against libvterm on generated streams: 200 streams of 2 to 4 KB drawn from the
// grammar of oracle/random_streams.h with fixed seeds, in both fonts with and without the on-screen
// keyboard's rows, fed to both in chunks of random size; after every chunk every cell, the cursor's place
// and its visibility compared as for the recorded streams (oracle/screen_comparison.h). A failure names
// the seed, the shortest failing prefix and the fewest pieces of it that still fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "config/config.h"
#include "sessions/shell_output.h"
#include "display/damage.h"
#include "oracle/random_streams.h"
#include "oracle/screen_comparison.h"
#include "oracle/vterm_oracle.h"
#include "support/record_invariant.h"
#include "support/test_env.h"

namespace {

constexpr int streamsPerScreen = 50;
constexpr std::size_t shortestStream = 2048;
constexpr std::size_t longestStream = 4096;
constexpr std::size_t largestChunk = 300;

struct Screen {
    const char* name;
    const char* general;  // the GENERAL section's keys
    int rows, columns;
    uint32_t firstSeed;
};

// As gtest names a screen.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// term_size 1 is the 6x10 font, 2 the 4x6 one; the keyboard's rows are those vkeyboard=true leaves free.
const Screen screens[] = {
    {"Font6x10", "term_size=1\nvkeyboard=false\n", 23, 53, 1},
    {"Font6x10WithKeyboard", "term_size=1\nvkeyboard=true\n", 20, 53, 1001},
    {"Font4x6", "term_size=2\nvkeyboard=false\n", 39, 80, 2001},
    {"Font4x6WithKeyboard", "term_size=2\nvkeyboard=true\n", 34, 80, 3001},
};

// Alternate streams run with defaults that differ from SGR 37 and 40, so a default colour is told apart.
const Colours colourSchemes[] = {{"WhiteOnBlack", 0xFFFF, 0x0000}, {"YellowOnBlue", 0xFFE0, 0x001F}};

// A fresh emulation in this screen and colours, and an oracle as the console starts.
std::unique_ptr<VtermOracle> startBoth(const Screen& screen, const Colours& scheme) {
    // A small history: the record of the cells is kept, checked against the pixels, and rows are dropped.
    setUpTerminal(std::string("[GENERAL]\nemulation=linux\nscrollback=5\n") + screen.general + "[COLORS]\nfgcolor=" +
                  std::to_string(scheme.foreground) + "\nbgcolor=" + std::to_string(scheme.background) + "\n");
    auto oracle = std::make_unique<VtermOracle>(cellGeometry().rows, cellGeometry().columns);
    oracle->feed(oracleStart);
    return oracle;
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Feeds the pieces to a fresh emulation and oracle in chunks of the emulation's bytes. The oracle follows
// where a piece is the same for both, but in whole UTF-8 characters: libvterm 0.1.4 turns a character
// split between two writes into U+FFFD when other text came before it in the first. An adapted piece it
// takes whole once a chunk holds its end.
class Feeder {
public:
    Feeder(const Screen& screen, const Colours& scheme, std::vector<RenderedPiece> pieces)
        : oracle(startBoth(screen, scheme)), pieces(std::move(pieces)) {}

    // The next length bytes (fewer at the end); true when both sides have had the same, so the screens
    // can be compared.
    bool feed(std::size_t length) {
        bool comparable = true;
        while (length > 0 && piece < pieces.size()) {
            const RenderedPiece& current = pieces[piece];
            if (inPiece == 0 && current.onlyInRegion &&
                (oracle->cursorRow() < current.regionTop || oracle->cursorRow() > current.regionBottom)) {
                ++piece;
                continue;
            }
            const std::string& bytes = current.console;
            const std::size_t count = std::min(length, bytes.size() - inPiece);
            interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()) + inPiece, count);
            fed.append(bytes, inPiece, count);
            inPiece += count;
            length -= count;
            const bool same = bytes == current.oracle;
            if (same) {
                std::size_t whole = inPiece;
                while (whole > oracleInPiece && whole < bytes.size() && isContinuation(bytes[whole])) --whole;
                oracle->feed(bytes.substr(oracleInPiece, whole - oracleInPiece));
                oracleInPiece = whole;
            }
            comparable = same ? oracleInPiece == inPiece : inPiece == bytes.size();
            if (inPiece == bytes.size()) {
                if (!same) oracle->feed(current.oracle);
                if (current.endsPendingWrap
                    && oracle->cursorColumn() == cellGeometry().columns - 1) oracle->feed(pendingWrapEnd);
                ++piece;
                inPiece = oracleInPiece = 0;
            }
        }
        return comparable;
    }
    bool done() const { return piece == pieces.size(); }
    const std::string& fedBytes() const { return fed; }  // what the emulation had so far
    const VtermOracle& oracleSide() const { return *oracle; }

private:
    std::unique_ptr<VtermOracle> oracle;
    std::vector<RenderedPiece> pieces;
    std::size_t piece = 0, inPiece = 0, oracleInPiece = 0;
    std::string fed;
};

struct Run {
    const Screen& screen;
    const Colours& scheme;

    // The pieces fed whole from a fresh start, and the comparison after the last; with the bytes fed.
    std::string failureOf(const std::vector<StreamPiece>& pieces, std::string* bytes = nullptr) const {
        Feeder feeder(screen, scheme, renderPieces(pieces, screen.rows));
        feeder.feed(SIZE_MAX);
        flushDisplay(testDisplay());
        if (bytes) *bytes = feeder.fedBytes();
        return compareScreens(feeder.oracleSide(), scheme, CursorPlace::always);
    }
    std::string bytesOf(const std::vector<StreamPiece>& pieces) const {
        std::string bytes;
        failureOf(pieces, &bytes);
        return bytes;
    }
};

using FailureOf = std::function<std::string(const std::vector<StreamPiece>&)>;

struct Shrunk {
    std::vector<StreamPiece> prefix;  // the shortest prefix of whole pieces that fails; empty if none does
    std::vector<StreamPiece> fewest;  // what of it still fails with single pieces and characters left out
    std::string failure;              // that of fewest
};

// Greedy, which is enough to read a fault off: the prefix, then pieces left out one at a time while it
// still fails, then the characters of its runs of text one at a time.
Shrunk shrink(const std::vector<StreamPiece>& pieces, const FailureOf& failureOf) {
    Shrunk shrunk;
    for (const StreamPiece& piece : pieces) {
        shrunk.prefix.push_back(piece);
        shrunk.failure = failureOf(shrunk.prefix);
        if (!shrunk.failure.empty()) break;
    }
    if (shrunk.failure.empty()) return Shrunk{};
    std::vector<StreamPiece>& fewest = shrunk.fewest = shrunk.prefix;
    auto keepIfFailing = [&]() {
        std::string failure = failureOf(fewest);
        if (failure.empty()) return false;
        shrunk.failure = std::move(failure);
        return true;
    };
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (std::size_t k = 0; k < fewest.size();) {
            const StreamPiece piece = fewest[k];
            fewest.erase(fewest.begin() + static_cast<std::ptrdiff_t>(k));
            if (keepIfFailing()) {
                shorter = true;
                continue;
            }
            fewest.insert(fewest.begin() + static_cast<std::ptrdiff_t>(k), piece);
            ++k;
        }
    }
    for (StreamPiece& piece : fewest) {
        if (piece.kind != StreamPiece::Kind::text) continue;
        for (std::size_t at = 0; at < piece.bytes.size();) {
            std::size_t end = at + 1;
            while (end < piece.bytes.size() && isContinuation(piece.bytes[end])) ++end;
            const std::string character = piece.bytes.substr(at, end - at);
            piece.bytes.erase(at, end - at);
            if (!keepIfFailing()) {
                piece.bytes.insert(at, character);
                at = end;
            }
        }
    }
    return shrunk;
}

// Empty when the stream of this seed matches after every chunk; else where and how it first did not.
std::string runSeed(const Screen& screen, uint32_t seed) {
    const Run run{screen, colourSchemes[seed % 2]};
    std::mt19937 random(seed);
    const std::size_t size = shortestStream + random() % (longestStream - shortestStream + 1);
    const std::vector<StreamPiece> pieces = randomPieces(seed, screen.rows, screen.columns, size);
    Feeder feeder(screen, run.scheme, renderPieces(pieces, screen.rows));
    std::string failure;
    while (!feeder.done() && failure.empty()) {
        if (!feeder.feed(1 + random() % largestChunk)) continue;
        flushDisplay(testDisplay());
        failure = compareScreens(feeder.oracleSide(), run.scheme, CursorPlace::always);
        if (failure.empty() && !firstCellUnlikeModel(testDisplay()).empty())
            failure = "the record of the cells does not give the layer's pixels at " + firstCellUnlikeModel(testDisplay()) + "\n";
    }
    if (failure.empty()) return "";
    const std::string where = "seed " + std::to_string(seed) + " on " + screen.name + " (" + run.scheme.name +
                              "), after byte " + std::to_string(feeder.fedBytes().size()) + ":\n" + failure;
    const Shrunk shrunk =
        shrink(pieces, [&run](const std::vector<StreamPiece>& some) { return run.failureOf(some); });
    if (shrunk.prefix.empty())
        return where + "no prefix of whole pieces fails fed at once, so the chunks matter; the bytes fed: " +
               escaped(feeder.fedBytes()) + "\n";
    return where + "shortest failing prefix (" + std::to_string(shrunk.prefix.size()) +
           " pieces): " + escaped(run.bytesOf(shrunk.prefix)) + "\nfewest failing pieces: " +
           escaped(run.bytesOf(shrunk.fewest)) + "\n" + shrunk.failure;
}

class RandomStreams : public testing::TestWithParam<Screen> {};

TEST_P(RandomStreams, EveryCellMatchesLibvtermAfterEveryChunk) {
    const Screen& screen = GetParam();
    for (uint32_t seed = screen.firstSeed; seed < screen.firstSeed + streamsPerScreen; ++seed) {
        const std::string failure = runSeed(screen, seed);
        ASSERT_EQ(cellGeometry().rows, screen.rows);
        ASSERT_EQ(cellGeometry().columns, screen.columns);
        ASSERT_TRUE(failure.empty()) << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, RandomStreams, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// The harness's own pieces, so a pass above means what it says.

using Kind = StreamPiece::Kind;

StreamPiece piece(Kind kind, const std::string& bytes, const std::string& oracleBytes = "") {
    return StreamPiece{kind, bytes, oracleBytes};
}

std::string consoleBytes(const std::vector<RenderedPiece>& rendered) {
    std::string bytes;
    for (const RenderedPiece& one : rendered) bytes += one.console;
    return bytes;
}

TEST(RandomStreamHarness, ASeedAlwaysGivesTheSameStream) {
    const std::string first = consoleBytes(renderPieces(randomPieces(7, 23, 53, 2048), 23));
    EXPECT_GE(first.size(), 1800u);
    EXPECT_EQ(consoleBytes(renderPieces(randomPieces(7, 23, 53, 2048), 23)), first);
    EXPECT_NE(consoleBytes(renderPieces(randomPieces(8, 23, 53, 2048), 23)), first);
}

// Every family of the grammar comes up in the streams of one screen.
TEST(RandomStreamHarness, TheStreamsHoldEveryFamily) {
    std::string all;
    for (uint32_t seed = 1; seed <= streamsPerScreen; ++seed)
        all += consoleBytes(renderPieces(randomPieces(seed, 23, 53, shortestStream), 23));
    std::string finals;
    for (std::size_t at = all.find("\033["); at != std::string::npos; at = all.find("\033[", at + 1)) {
        const std::size_t final = all.find_first_not_of("0123456789;?", at + 2);
        if (final != std::string::npos && finals.find(all[final]) == std::string::npos) finals += all[final];
    }
    for (char final : std::string("ABCDEFGHJKLMPXadefghlmrsu`@"))
        EXPECT_NE(finals.find(final), std::string::npos) << "CSI ... " << final;
    for (const char* bytes : {"\033D", "\033E", "\033M", "\033H", "\0337", "\0338", "\033c", "\033(0", "\033(B",
                              "\033)0", "\033)B", "\016", "\017", "\r", "\n", "\b", "\t", "\v", "\f",
                              "\033[?6;", "\033[?25l", "\033[4h", "\033[3g", "\033[m", "\xE2\x94", "\xE2\x95", "\xC3",
                              "\xE2\x8E\xBA", "\033[99999999999", "\033[1000000", "\033[0"})
        EXPECT_NE(all.find(bytes), std::string::npos) << escaped(bytes);
}

TEST(RandomStreamHarness, ARestoreGivesTheOracleTheConsolesSetsAndVisibility) {
    const std::vector<RenderedPiece> rendered = renderPieces(
        {piece(Kind::cursorHidden, "\033[?25l", "\033[?25l"), piece(Kind::designation, "\033(0"),
         piece(Kind::shift, "\016"), piece(Kind::save, "\033[s", "\0337"), piece(Kind::designation, "\033)B"),
         piece(Kind::shift, "\017"), piece(Kind::restore, "\033[u", "\0338"), piece(Kind::reset, "\033c"),
         piece(Kind::restore, "\0338", "\0338")},
        23);
    EXPECT_EQ(escaped(rendered[3].oracle), escaped("\0337"));
    EXPECT_EQ(escaped(rendered[6].console), escaped("\033[u"));
    EXPECT_EQ(escaped(rendered[6].oracle), escaped("\0338\033(0\033)0\016\033[?25l"));
    EXPECT_EQ(escaped(rendered[7].oracle), escaped("\033c\033)0\0337"));
    EXPECT_EQ(escaped(rendered[8].oracle), escaped("\0338\033(B\033)0\017\033[?25h"));
}

TEST(RandomStreamHarness, TextInDecGraphicsLeavesOutSixBytesAndSplitsTheOraclesRuns) {
    const std::vector<RenderedPiece> rendered = renderPieces(
        {piece(Kind::text, "a+b"), piece(Kind::designation, "\033(0"), piece(Kind::text, "a+,-.0_b\xC3\xA9\xC3\xA9" "cd")},
        23);
    EXPECT_EQ(rendered[0].oracle, "a+b");
    EXPECT_EQ(escaped(rendered[2].console), escaped("ab\xC3\xA9\xC3\xA9" "cd"));
    EXPECT_EQ(escaped(rendered[2].oracle), escaped(std::string("\0ab\xC3\xA9\xC3\xA9\0" "cd", 10)));
}

TEST(RandomStreamHarness, EditsKnowTheRegionTheyComeIn) {
    StreamPiece region = piece(Kind::region, "\033[5;r", "\033[5;23r");
    region.top = 4;
    region.bottom = 22;
    const std::vector<RenderedPiece> rendered = renderPieces(
        {piece(Kind::inRegionEdit, "\033[P", "\033[P"), region, piece(Kind::inRegionEdit, "\033[L", "\033[L"),
         piece(Kind::reset, "\033c"), piece(Kind::inRegionEdit, "\033[@", "\033[@")},
        23);
    EXPECT_EQ(rendered[1].oracle, "\033[5;23r");
    for (std::size_t k : {0, 2, 4}) EXPECT_TRUE(rendered[k].onlyInRegion) << k;
    EXPECT_EQ(rendered[0].regionTop, 0);
    EXPECT_EQ(rendered[0].regionBottom, 22);
    EXPECT_EQ(rendered[2].regionTop, 4);
    EXPECT_EQ(rendered[2].regionBottom, 22);
    EXPECT_EQ(rendered[4].regionTop, 0);
}

TEST(RandomStreamHarness, TheOracleIsFedWholeCharactersAndAdaptedPiecesWhole) {
    const Screen& screen = screens[0];
    Feeder feeder(screen, colourSchemes[0],
                  renderPieces({piece(Kind::text, "a\xC3\xA9" "b"), piece(Kind::save, "\033[s", "\0337")}, screen.rows));
    EXPECT_FALSE(feeder.feed(2));  // half of the é
    EXPECT_EQ(feeder.oracleSide().cursorColumn(), 1);
    EXPECT_TRUE(feeder.feed(2));
    EXPECT_EQ(feeder.oracleSide().cell(0, 1).codePoint, 0xE9u);
    EXPECT_FALSE(feeder.feed(2));  // "\033[" of "\033[s"
    EXPECT_TRUE(feeder.feed(1));
    EXPECT_TRUE(feeder.done());
    EXPECT_EQ(escaped(feeder.fedBytes()), escaped("a\xC3\xA9" "b\033[s"));
}

TEST(RandomStreamHarness, AnEditOutsideTheRegionIsLeftOutForBoth) {
    const Screen& screen = screens[0];
    StreamPiece region = piece(Kind::region, "\033[5;10r", "\033[5;10r");
    region.top = 4;
    region.bottom = 9;
    Feeder feeder(screen, colourSchemes[0],
                  renderPieces({piece(Kind::text, "ab"), region, piece(Kind::inRegionEdit, "\033[P", "\033[P"),
                                piece(Kind::plain, "\033[6H", "\033[6H"), piece(Kind::inRegionEdit, "\033[@", "\033[@")},
                               screen.rows));
    feeder.feed(SIZE_MAX);
    EXPECT_EQ(escaped(feeder.fedBytes()), escaped("ab\033[5;10r\033[6H\033[@"));
}

TEST(RandomStreamHarness, AnEraseEndsTheOraclesPendingWrapAsTheConsoles) {
    const Screen& screen = screens[0];
    StreamPiece erase = piece(Kind::plain, "\033[K", "\033[K");
    erase.endsPendingWrap = true;
    Feeder feeder(screen, colourSchemes[0],
                  renderPieces({piece(Kind::text, "\033[1;53Hx"), erase, piece(Kind::text, "y")}, screen.rows));
    feeder.feed(SIZE_MAX);
    flushDisplay(testDisplay());
    EXPECT_EQ(feeder.oracleSide().cell(0, 52).codePoint, static_cast<uint32_t>('y'));
    EXPECT_EQ(feeder.oracleSide().cursorRow(), 0);
    EXPECT_EQ(compareScreens(feeder.oracleSide(), colourSchemes[0], CursorPlace::always), "");
}

TEST(RandomStreamHarness, ShrinkingFindsThePrefixAndTheFewestPieces) {
    // Fails once an erase came before a Z, whatever else there is.
    const FailureOf failureOf = [](const std::vector<StreamPiece>& pieces) {
        std::string bytes;
        for (const StreamPiece& one : pieces) bytes += one.bytes;
        const std::size_t erase = bytes.find("\033[K");
        return erase != std::string::npos && bytes.find('Z', erase) != std::string::npos ? "fails" : "";
    };
    const std::vector<StreamPiece> pieces = {piece(Kind::text, "ab"), piece(Kind::plain, "\033[K"),
                                             piece(Kind::plain, "\033[H"), piece(Kind::text, "xZy"),
                                             piece(Kind::text, "Z")};
    const Shrunk shrunk = shrink(pieces, failureOf);
    ASSERT_EQ(shrunk.prefix.size(), 4u);
    ASSERT_EQ(shrunk.fewest.size(), 2u);
    EXPECT_EQ(shrunk.fewest[0].bytes, "\033[K");
    EXPECT_EQ(shrunk.fewest[1].bytes, "Z");
    EXPECT_EQ(shrunk.failure, "fails");
    EXPECT_TRUE(shrink({pieces[0], pieces[3]}, failureOf).prefix.empty());
}

}  // namespace
