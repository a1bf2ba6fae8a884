// Lines of the history and the screen under one numbering, words, and the text of a selection.
#include "terminal/selection.h"
#include "terminal/utf8_encoder.h"

#include <algorithm>
#include <array>

namespace {

// Spaces, empty cells and control codes: nothing a word or a copied line ends with.
constexpr bool isBlankCode(std::uint32_t code) {
    return code <= 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

// Looked up, not searched: the candidates for the word being typed test every cell of the history.
constexpr std::array<bool, 0xA0> wordEnds = [] {
    std::array<bool, 0xA0> ends{};
    for (std::uint32_t code = 0; code < ends.size(); ++code) ends[code] = isBlankCode(code);
    for (const char* sign = "\"'()[]{}<>|;&"; *sign; ++sign) ends[static_cast<unsigned char>(*sign)] = true;
    return ends;
}();

bool endsWord(std::uint32_t code) { return code < wordEnds.size() && wordEnds[code]; }

bool isRightHalf(const Cell& cell) { return cell.half == static_cast<std::uint32_t>(CellHalf::wideRight); }
bool isLeftHalf(const Cell& cell) { return cell.half == static_cast<std::uint32_t>(CellHalf::wideLeft); }

// A right half counts as its left half; one with no left half before it is a blank.
bool isWordCell(const TextLine& text, int column) {
    const Cell& cell = text.cells[column];
    if (!isRightHalf(cell)) return !endsWord(cell.code);
    return column > 0 && isLeftHalf(text.cells[column - 1]) && !endsWord(text.cells[column - 1].code);
}

// The selection's ends in reading order, each widened over the other half of a wide character it is on.
struct OrderedEnds {
    TextPoint first;
    TextPoint last;
};

OrderedEnds orderedEnds(const Terminal& t, const Selection& selection) {
    OrderedEnds ends{std::min(selection.anchor, selection.extent),
                     std::max(selection.anchor, selection.extent)};
    const TextLine firstLine = textLine(t, ends.first.line);
    const int firstColumn = ends.first.column;
    if (firstLine.cells && firstColumn > 0 && firstColumn < firstLine.width &&
        isRightHalf(firstLine.cells[firstColumn]))
        --ends.first.column;
    const TextLine lastLine = textLine(t, ends.last.line);
    const int lastColumn = ends.last.column;
    if (lastLine.cells && lastColumn >= 0 && lastColumn + 1 < lastLine.width &&
        isLeftHalf(lastLine.cells[lastColumn]))
        ++ends.last.column;
    return ends;
}

// Appends the bytes unless they would pass the limit; false once the text is full.
bool append(std::string& text, const char* bytes, int count) {
    if (text.size() + count > selectedTextLimit) return false;
    text.append(bytes, count);
    return true;
}

// One past the row's last cell that is not blank.
int contentEnd(const TextLine& text) {
    int end = text.width;
    while (end > 0 && !isRightHalf(text.cells[end - 1]) && isBlankCode(text.cells[end - 1].code)) --end;
    return end;
}

// Cells from to to - 1 of a line onto the text; false once the text is full.
bool appendCells(std::string& text, const TextLine& line, int from, int to) {
    for (int column = from; column < to; ++column) {
        const Cell& cell = line.cells[column];
        if (isRightHalf(cell)) continue;
        char bytes[4];
        const int count = isBlankCode(cell.code) ? (bytes[0] = ' ', 1) : encodeUtf8(cell.code, bytes);
        if (!append(text, bytes, count)) return false;
    }
    return true;
}

}  // namespace

TextLine textLine(const Terminal& t, long long line) {
    const long long historyEnd = t.history.rowsEver();
    if (line >= historyEnd) {
        const long long r = line - historyEnd;
        if (r >= t.rows()) return TextLine{nullptr, 0, false};
        const int liveRow = static_cast<int>(r);
        return TextLine{t.row(liveRow), t.columns(), t.wrapped(liveRow)};
    }
    const long long back = historyEnd - line;
    if (back > t.history.rowCount()) return TextLine{nullptr, 0, false};
    const HistoryRow kept = t.history.row(static_cast<int>(back));
    return TextLine{kept.cells, kept.width, kept.wrapped};
}

long long lineOfViewRow(const Terminal& t, int viewRow) {
    return t.history.rowsEver() - t.viewRowsBack() + viewRow;
}

std::optional<Selection> wordAt(const Terminal& t, long long line, int column) {
    const TextLine text = textLine(t, line);
    if (!text.cells || column < 0 || column >= text.width || !isWordCell(text, column)) return std::nullopt;
    int from = column;
    while (from > 0 && isWordCell(text, from - 1)) --from;
    int to = column;
    while (to + 1 < text.width && isWordCell(text, to + 1)) ++to;
    return Selection{TextPoint{line, from}, TextPoint{line, to}};
}

void appendWordsStartingWith(const Terminal& t, long long line, const std::string& prefix,
                             std::vector<std::string>& words) {
    const TextLine text = textLine(t, line);
    if (!text.cells) return;
    // Most cells differ from an ASCII first character: only where one is the same can a word begin, so
    // the rest are passed with one comparison each.
    const bool asciiStart = !prefix.empty() && static_cast<unsigned char>(prefix[0]) < 0x80;
    const std::uint32_t first = asciiStart ? static_cast<unsigned char>(prefix[0]) : 0;
    std::string word;
    for (int column = 0; column < text.width; ++column) {
        if (asciiStart && text.cells[column].code != first) continue;
        if (!isWordCell(text, column) || (column > 0 && isWordCell(text, column - 1))) continue;
        int to = column + 1;
        while (to < text.width && isWordCell(text, to)) ++to;
        word.clear();
        appendCells(word, text, column, to);
        if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0) words.push_back(word);
        column = to - 1;
    }
}

bool selectionContains(const Terminal& t, const Selection& selection, TextPoint point) {
    const OrderedEnds ends = orderedEnds(t, selection);
    return !(point < ends.first) && !(ends.last < point);
}

std::string selectedText(const Terminal& t, const Selection& selection) {
    const OrderedEnds ends = orderedEnds(t, selection);
    std::string text;
    bool lineBreakDue = false;
    // Only the lines still there: the oldest kept to the last live row.
    const long long oldest = t.history.rowsEver() - t.history.rowCount();
    const long long newest = t.history.rowsEver() + t.rows() - 1;
    const long long lastLine = std::min(ends.last.line, newest);
    for (long long line = std::max(ends.first.line, oldest); line <= lastLine; ++line) {
        const TextLine row = textLine(t, line);
        int from = line == ends.first.line ? ends.first.column : 0;
        int to = line == ends.last.line ? ends.last.column + 1 : row.width;
        if (!row.wrapped) to = std::min(to, contentEnd(row));
        from = std::clamp(from, 0, row.width);
        to = std::clamp(to, from, row.width);
        if (lineBreakDue && !append(text, "\n", 1)) break;
        if (!appendCells(text, row, from, to)) break;
        lineBreakDue = !row.wrapped;
    }
    return text;
}
