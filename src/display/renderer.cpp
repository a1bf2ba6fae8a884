// The renderer: each changed row of the terminal it is given drawn from its cells in runs of one pen, its
// strip (the pixels right of the cells) in its colour; the history view's rows, and the cursor bar.
#include "display/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "display/surfaces.h"
#include "display/unicode_fonts.h"
#include "terminal/selection.h"

namespace {

bool viewDrawn = false;  // the layer holds the view's rows, not the live screen's
std::string cornerMark;  // shown over the top right cells, in reverse video
bool cornerMarkChanged = false;
int staleMarkLength = 0;  // the cells a mark that went covered, to be drawn again
std::string sessionMark;  // the corner mark's two parts: which session shows, the mode
std::string modeMark;

// Cells drawn in reverse video over the shown terminal, and the text they held when shown.
std::optional<Selection> marked;
bool markedHeld = false;  // it stays through output
std::string markedText;
bool markedChanged = false;  // the rows it covers, or covered, are to be drawn again

constexpr int widestRow = 320;  // cells in a row at most: one pixel each

// The pixel rows a cell shows: its byte's glyph in the Latin-1 font, or its code point's; the right half
// of a wide character is blank.
const unsigned char* glyphOf(const Cell& cell, bool codePoints) {
    if (cell.half == static_cast<std::uint32_t>(CellHalf::wideRight)) return fontTable + ' ' * charHeight;
    if (!codePoints) return fontTable + (cell.code & 0xFF) * charHeight;
    return glyphRowsOf(cell.code);
}

bool isMarked(const Terminal& t, long long line, int column) {
    return marked && selectionContains(t, *marked, TextPoint{line, column});
}

// Cells from to to - 1 of a row (line number line) into text row r, in runs of one pen. Under the
// inverted screen, and where marked, a blank in its colour on itself (an erased cell) shows the default
// foreground, as the erase character's colours swapped do on the console; marked cells are reversed.
void drawCells(const Terminal& t, int r, long long line, const Cell* cells, int from, int to) {
    const bool inverted = t.screenReverse;
    const unsigned char* glyphs[widestRow];
    for (int start = from; start < to;) {
        const bool reversed = isMarked(t, line, start) != inverted;
        int end = start + 1;
        while (end < to && cells[end].samePen(cells[start]) && (isMarked(t, line, end) != inverted) == reversed) ++end;
        for (int k = start; k < end; ++k) glyphs[k] = glyphOf(cells[k], t.consoleEmulation);
        const Cell& first = cells[start];
        const GlyphStyle style{((first.style & styleReverse) != 0) != reversed, (first.style & styleBold) != 0,
                               (first.style & styleUnderline) != 0};
        const int fg = reversed && first.fg == first.bg ? t.defaultFgColor : first.fg;
        drawStyledGlyphs(r, start, glyphs + start, end - start, first.bg, fg, style);
        start = end;
    }
}

// The pixels right of the cells of text row r, in colour.
void drawStrip(int r, int columns, std::uint16_t colour) {
    const int left = columns * charWidth;
    if (left >= textLayer->w) return;
    const SDL_Rect strip{static_cast<Sint16>(left), static_cast<Sint16>(r * charHeight),
                         static_cast<Uint16>(textLayer->w - left), static_cast<Uint16>(charHeight)};
    fillLayerRect(strip, colour);
    markDamaged(strip);
}

// A kept row, cut or padded with blanks to the screen's width.
void drawHistoryRow(int r, const HistoryRow& row, const Terminal& t) {
    const int columns = t.columns();
    const int kept = std::min(row.width, columns);
    const long long line = lineOfViewRow(t, r);
    drawCells(t, r, line, row.cells, 0, kept);
    if (kept < columns) {
        Cell blanks[widestRow];
        std::fill(blanks, blanks + columns, blankCell(Pen{static_cast<std::uint16_t>(t.defaultBgColor),
                                                          static_cast<std::uint16_t>(t.defaultBgColor), 0}));
        drawCells(t, r, line, blanks, kept, columns);
    }
    drawStrip(r, columns, row.strip);
}

// text over the top right cells, in the default colours swapped.
void drawMarker(const Terminal& t, const std::string& text) {
    const int length = std::min<int>(static_cast<int>(text.size()), t.columns());
    GlyphStyle reverse{};
    reverse.reverse = true;
    drawStyledGlyphRow(0, t.columns() - length, reinterpret_cast<const unsigned char*>(text.data()), length,
                       t.defaultBgColor, t.defaultFgColor, reverse);
}

void drawView(Terminal& t, int rowsBack) {
    for (int r = 0; r < t.rows(); ++r) {
        if (r < rowsBack) {
            drawHistoryRow(r, t.history.row(rowsBack - r), t);
        } else {
            drawCells(t, r, lineOfViewRow(t, r), t.row(r - rowsBack), 0, t.columns());
            drawStrip(r, t.columns(), t.strip(r - rowsBack));
        }
    }
    drawMarker(t, "-" + std::to_string(rowsBack));
    markTextAreaDamaged();
}

void drawChangedRows(Terminal& t) {
    const bool all = t.allChanged();
    for (int r = 0; r < t.rows(); ++r) {
        const ChangedSpan& span = t.changed(r);
        const long long line = t.history.rowsEver() + r;
        if (all) {
            drawCells(t, r, line, t.row(r), 0, t.columns());
            drawStrip(r, t.columns(), t.strip(r));
            continue;
        }
        if (span.from < span.to) drawCells(t, r, line, t.row(r), span.from, span.to);
        if (span.strip) drawStrip(r, t.columns(), t.strip(r));
    }
    if (all) markTextAreaDamaged();
}

// The live rows a selection covers are to be drawn again; a view back is drawn whole.
void changeRowsOf(Terminal& t, const Selection& selection) {
    const long long first = std::min(selection.anchor, selection.extent).line;
    const long long last = std::max(selection.anchor, selection.extent).line;
    for (int r = 0; r < t.rows(); ++r) {
        const long long line = t.history.rowsEver() + r;
        if (line >= first && line <= last) t.changeRow(r);
    }
    markedChanged = true;
}

// The mark's parts joined by a blank, the mode's rightmost.
void placeCornerMark() {
    const std::string text = sessionMark.empty() || modeMark.empty() ? sessionMark + modeMark
                                                                     : sessionMark + " " + modeMark;
    if (text == cornerMark) return;
    // The cells under the mark that goes are drawn again with the next drawing.
    staleMarkLength = std::max(staleMarkLength, static_cast<int>(cornerMark.size()));
    cornerMark = text;
    cornerMarkChanged = true;
}

}  // namespace

const unsigned char* glyphRowsOf(char32_t codePoint) {
    const UnicodeFontTable& font = charWidth == 4 ? unicodeFont4x6 : unicodeFont6x10;
    if (codePoint < 0x20) return fontTable + codePoint * charHeight;
    if (const unsigned char* rows = unicodeGlyphRows(font, codePoint)) return rows;
    if (codePoint < 0x100) return fontTable + codePoint * charHeight;
    return missingGlyphRows(font);
}

void showAfresh(Terminal& t) {
    marked.reset();
    markedChanged = false;
    viewDrawn = false;
    forgetCursorBar();
    t.changeAll();
}

bool terminalChanged(const Terminal& t) {
    return t.tookOutput || t.viewMoved() || t.anyChanged() || cornerMarkChanged || markedChanged;
}

void drawTerminal(Terminal& t) {
    if (!screenSurface || !textLayer) return;
    if (staleMarkLength > 0) {
        const int length = std::min(staleMarkLength, t.columns());
        t.changeCells(0, t.columns() - length, t.columns());
        staleMarkLength = 0;
    }
    // Output that changed the text of a selection ends it.
    if (marked && !markedHeld && t.tookOutput && selectedText(t, *marked) != markedText) hideSelection(t);
    const int rowsBack = t.viewRowsBack();
    if (rowsBack > 0) {
        if (t.viewMoved() || t.anyChanged() || markedChanged) drawView(t, rowsBack);
        viewDrawn = true;
    } else {
        // Back on the live screen, the bar shows again under the cursor.
        if (viewDrawn) {
            t.changeAll();
            hideCursorBar(t);
            showCursorBar(t);
        }
        viewDrawn = false;
        drawChangedRows(t);
    }
    const ChangedSpan& top = t.changed(0);
    const int markFrom = t.columns() - static_cast<int>(cornerMark.size());
    if (!cornerMark.empty() && (cornerMarkChanged || t.allChanged() || rowsBack > 0 || (top.from < top.to && top.to > markFrom)))
        drawMarker(t, cornerMark);
    cornerMarkChanged = false;
    markedChanged = false;
    t.forgetChanges();
    t.forgetViewMove();
    placeCursorBar(t);
}

void setCornerMark(const std::string& text) {
    sessionMark = text;
    placeCornerMark();
}

void setModeMark(const std::string& text) {
    modeMark = text;
    placeCornerMark();
}

void showSelection(Terminal& t, const Selection& selection, bool heldThroughOutput) {
    if (marked) changeRowsOf(t, *marked);
    marked = selection;
    markedHeld = heldThroughOutput;
    markedText = heldThroughOutput ? std::string() : selectedText(t, selection);
    changeRowsOf(t, selection);
}

void hideSelection(Terminal& t) {
    if (marked) changeRowsOf(t, *marked);
    marked.reset();
}

const Selection* shownSelection() { return marked ? &*marked : nullptr; }

void redrawTerminal(Terminal& t) {
    t.changeAll();
    drawTerminal(t);
}
