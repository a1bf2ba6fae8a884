// The console emulation at the model's level, as libvterm's byte-feeding tests: bytes in, the rows as
// text, the cursor, the modes and the replies out, with no display; and the same when the bytes come in
// two pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_feed.h"

namespace {

// The defaults are the modes a fresh screen is expected to have, so a case names modes only when
// its bytes leave one changed. Such a case fills all five by position, as in Modes{false, true,
// false, false, false} for auto-wrap off, so the order of the fields matters.
struct Modes {
    bool cursorKeys = false;  // DECCKM
    bool cursorShown = true;  // DECTCEM
    bool reverse = false;     // DECSCNM
    bool insert = false;      // IRM
    bool autoWrap = true;     // DECAWM
};

struct FeedCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;  // the top rows; every row below them blank
    int row, column;                // the cursor after
    std::string replies = "";
    Modes modes = {};
};

// With this, a failing case is printed by its name and not as a dump of its fields.
std::ostream& operator<<(std::ostream& out, const FeedCase& c) { return out << c.name; }

// One full row of the screen: its last glyph sits in column 52, counted from 0. It must be defined
// above feedCases, whose initialisers use it.
const std::string x53(53, 'x');

// Cursor places count from 0 while the sequences count from 1: \033[3;7H leaves the cursor at 2, 6
// and is reported as 3;7. In origin mode row 2 of a region that starts at row 4 is screen row 5,
// hence 4 here, yet the reply still says 2. The wide character takes two columns, so three glyphs
// end at column 4.
const FeedCase feedCases[] = {
    {"TextOnTwoRows", "ab\r\ncd", {"ab", "cd"}, 1, 2},
    {"TheLastColumnWrapsOnlyWithTheNextGlyph", x53, {x53}, 0, 52},
    {"TheNextGlyphStartsTheNextRow", x53 + "y", {x53, "y"}, 1, 1},
    {"WithoutAutoWrapTheLastColumnIsOverwritten", "\033[?7l" + x53 + "yz", {std::string(52, 'x') + "z"}, 0, 52,
     "", Modes{false, true, false, false, false}},
    {"InsertModeShiftsTheRow", "abc\033[1G\033[4hX", {"Xabc"}, 0, 1, "", Modes{false, true, false, true, true}},
    {"EraseToTheRowsEnd", "abcdef\033[1;3H\033[K", {"ab"}, 0, 2},
    {"Utf8AndAWideCharacter", "\xc3\xa9\xe4\xb8\x80z", {"\xc3\xa9\xe4\xb8\x80z"}, 0, 4},
    {"DecGraphicsDrawLines", "\033(0lqk\033(Bx", {"\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90x"}, 0, 4},
    {"StatusReport", "\033[5n", {}, 0, 0, "\033[0n"},
    {"PositionReportIsOneBased", "\033[3;7H\033[6n", {}, 2, 6, "\033[3;7R"},
    {"PositionReportInOriginModeCountsFromTheRegion", "\033[4;20r\033[?6h\033[2;5H\033[6n", {}, 4, 4, "\033[2;5R"},
    {"AttributesAndIdentity", "\033[c\033Z", {}, 0, 0, "\033[?6c\033[?6c"},
    {"CursorKeysHiddenCursorReverseScreen", "\033[?1h\033[?25l\033[?5h", {}, 0, 0, "",
     Modes{true, false, true, false, true}},
    {"ResetEndsEveryModeAndClears", "ab\033[?1h\033[?25l\033[?5h\033[4h\033[?7l\033c", {}, 0, 0},
};

class ScreenFeedTable : public ::testing::TestWithParam<FeedCase> {};

// The replies come in as an argument because a split feed collects them in two takes. Rows past
// the end of c.rows are checked to be empty, so stray output further down fails too.
void expectCase(ScreenFeed& screen, const FeedCase& c, const std::string& replies) {
    for (int r = 0; r < screen.terminal().rows(); ++r)
        EXPECT_EQ(screen.row(r), r < static_cast<int>(c.rows.size()) ? c.rows[r] : "") << "row " << r;
    EXPECT_EQ(screen.terminal().cursorRow, c.row);
    EXPECT_EQ(screen.terminal().cursorColumn, c.column);
    EXPECT_EQ(replies, c.replies);
    EXPECT_EQ(screen.terminal().applicationCursorKeys, c.modes.cursorKeys);
    EXPECT_EQ(screen.terminal().cursorVisible, c.modes.cursorShown);
    EXPECT_EQ(screen.terminal().screenReverse, c.modes.reverse);
    EXPECT_EQ(screen.console().state.insertMode, c.modes.insert);
    EXPECT_EQ(screen.console().state.autoWrap, c.modes.autoWrap);
}

TEST_P(ScreenFeedTable, LeavesRowsCursorModesAndReplies) {
    ScreenFeed screen(ScreenFeed::Reader::console);
    screen.feed(GetParam().bytes);
    expectCase(screen, GetParam(), screen.takeReplies());
}

TEST_P(ScreenFeedTable, TheSameInTwoPiecesSplitAnywhere) {
    const std::string& bytes = GetParam().bytes;
    // Both pieces hold at least one byte, and each split gets a new screen, so nothing carries
    // over from the split before.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
        SCOPED_TRACE("split after byte " + std::to_string(split));
        ScreenFeed screen(ScreenFeed::Reader::console);
        screen.feed(bytes.substr(0, split));
        // A reply may be complete after the first piece: \033[c\033Z split after byte 3 answers
        // once in each piece, and only the two joined in order match the case.
        std::string replies = screen.takeReplies();
        screen.feed(bytes.substr(split));
        expectCase(screen, GetParam(), replies + screen.takeReplies());
    }
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Console, ScreenFeedTable, ::testing::ValuesIn(feedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen stands alone: what one is fed leaves another as it started.
TEST(ScreenFeed, ScreensShareNoState) {
    ScreenFeed first(ScreenFeed::Reader::console);
    ScreenFeed second(ScreenFeed::Reader::console);
    const std::vector<unsigned long long> untouched = second.snapshot();
    // The bytes end inside a sequence on purpose. If the parser's state were shared, the "c" fed
    // to the second screen would end that sequence and not be drawn as a letter.
    first.feed("\033[?1h\033[31mab\033[");
    EXPECT_TRUE(second.snapshot() == untouched);
    second.feed("c");
    EXPECT_EQ(second.row(0), "c") << "the sequence left open in the first screen is not the second's";
}

}  // namespace
