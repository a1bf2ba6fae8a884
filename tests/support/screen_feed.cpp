// A terminal and its interpreter fed bytes, read back as text: the model's level of the tests.
#include "support/screen_feed.h"

#include "console/colours.h"

namespace {

// Joins one Terminal to one interpreter, chosen at construction, and turns the resulting model
// into values a test can compare. Bytes go through feed into the interpreter, which changes the
// terminal; row and rows read it back as text, and snapshot as numbers. Replies gather in the
// terminal until takeReplies removes them, so reading them is the one readback that changes state.
constexpr int white = 0xFFFF;
constexpr int black = 0x0000;

// Appends one to four bytes, by the size of code: U+00E9 is below 0x800 and becomes 0xC3 (0xC0 |
// 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

ScreenFeed::ScreenFeed(Reader reader, Geometry geometry, int historyRows)
    : terminal_(geometry, white, black, historyRows) {
    if (reader == Reader::basic) {
        interpreter_ = std::make_unique<BasicInterpreter>();
        return;
    }
    terminal_.consoleEmulation = true;
    auto console = std::make_unique<ConsoleInterpreter>(consolePalette);
    // Started before the move, which leaves console null.
    console->start(terminal_);
    interpreter_ = std::move(console);
}

void ScreenFeed::feed(const std::string& bytes) { interpreter_->interpret(terminal_, bytes.data(), bytes.size()); }

std::string ScreenFeed::row(int r) const {
    std::string text;
    // Length in bytes, not cells, up to the last character that is no blank: a, blank, é, blank
    // gives 4, so the inner blank stays and the last one goes.
    std::size_t kept = 0;
    const Cell* cells = terminal_.row(r);
    for (int c = 0; c < terminal_.columns(); ++c) {
        if (cells[c].half == static_cast<std::uint32_t>(CellHalf::wideRight)) continue;
        appendUtf8(text, cells[c].code);
        if (cells[c].code != ' ') kept = text.size();
    }
    text.resize(kept);
    return text;
}

std::vector<std::string> ScreenFeed::rows() const {
    std::vector<std::string> all;
    for (int r = 0; r < terminal_.rows(); ++r) all.push_back(row(r));
    return all;
}

std::vector<unsigned long long> ScreenFeed::snapshot() const {
    const Terminal& t = terminal_;
    // Packs a cell into 64 bits: code from bit 0, style from 21, half from 24, pad from 26, fg
    // from 32, bg from 48. Each value must stay within its span, or different cells could give
    // equal numbers.
    auto bitsOf = [](const Cell& cell) {
        return static_cast<unsigned long long>(cell.code) | static_cast<unsigned long long>(cell.style) << 21 |
               static_cast<unsigned long long>(cell.half) << 24 | static_cast<unsigned long long>(cell.pad) << 26 |
               static_cast<unsigned long long>(cell.fg) << 32 | static_cast<unsigned long long>(cell.bg) << 48;
    };
    std::vector<unsigned long long> all;
    for (int back = t.history.rowCount(); back >= 1; --back) {
        const HistoryRow kept = t.history.row(back);
        // The width goes in with the strip and wrap flag, so history rows of different lengths
        // cannot pass for each other.
        all.push_back(static_cast<unsigned long long>(kept.width) << 17 | kept.strip << 1 | kept.wrapped);
        for (int c = 0; c < kept.width; ++c) all.push_back(bitsOf(kept.cells[c]));
    }
    for (int r = 0; r < t.rows(); ++r) {
        all.push_back(static_cast<unsigned long long>(t.strip(r)) << 1 | t.wrapped(r));
        for (int c = 0; c < t.columns(); ++c) all.push_back(bitsOf(t.row(r)[c]));
    }
    all.push_back(static_cast<unsigned long long>(t.cursorPos()));
    all.push_back(static_cast<unsigned long long>(t.fgColour) << 16 | static_cast<unsigned long long>(t.bgColour));
    // One bit per mode; a mode left out here would go unnoticed by comparisons of snapshots.
    all.push_back(static_cast<unsigned long long>(t.reverseVideo) | t.applicationCursorKeys << 1 |
                  t.cursorVisible << 2 | t.screenReverse << 3);
    return all;
}

std::string ScreenFeed::takeReplies() {
    std::string replies;
    replies.swap(terminal_.replies);
    return replies;
}

// The cast is to a reference, so asking a basic screen for its console throws std::bad_cast.
ConsoleInterpreter& ScreenFeed::console() { return dynamic_cast<ConsoleInterpreter&>(*interpreter_); }

BasicInterpreter& ScreenFeed::basic() { return dynamic_cast<BasicInterpreter&>(*interpreter_); }
