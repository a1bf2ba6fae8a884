// The renderer: each changed row of the shown terminal drawn from its cells in runs of one pen, its
// strip (the pixels right of the cells) in its colour; the history view's rows, and the cursor bar.
#include "display/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "config/settings.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "display/surfaces.h"
#include "display/unicode_fonts.h"

namespace {

Terminal* shown = nullptr;
bool viewDrawn = false;  // the layer holds the view's rows, not the live screen's
std::string cornerMark;  // shown over the top right cells, in reverse video
bool cornerMarkChanged = false;

constexpr int widestRow = 320;  // cells in a row at most: one pixel each

// The pixel rows a cell shows: its byte's glyph in the Latin-1 font, or its code point's; the right half
// of a wide character is blank.
const unsigned char* glyphOf(const Cell& cell, bool codePoints) {
    if (cell.half == static_cast<std::uint32_t>(CellHalf::wideRight)) return fontTable + ' ' * charHeight;
    if (!codePoints) return fontTable + (cell.code & 0xFF) * charHeight;
    return glyphRowsOf(cell.code);
}

// Cells from to to - 1 of a row into text row r, in runs of one pen. Under the inverted screen a blank
// in its colour on itself (an erased cell) shows the default foreground, as the erase character's
// colours swapped do on the console.
void drawCells(const Terminal& t, int r, const Cell* cells, int from, int to) {
    const bool inverted = t.screenReverse;
    const unsigned char* glyphs[widestRow];
    for (int start = from; start < to;) {
        int end = start + 1;
        while (end < to && cells[end].samePen(cells[start])) ++end;
        for (int k = start; k < end; ++k) glyphs[k] = glyphOf(cells[k], t.cellsHoldCodePoints);
        const Cell& first = cells[start];
        const GlyphStyle style{((first.style & styleReverse) != 0) != inverted, (first.style & styleBold) != 0,
                               (first.style & styleUnderline) != 0};
        const int fg = inverted && first.fg == first.bg ? t.defaultFgColor : first.fg;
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
    drawCells(t, r, row.cells, 0, kept);
    if (kept < columns) {
        Cell blanks[widestRow];
        std::fill(blanks, blanks + columns, blankCell(Pen{static_cast<std::uint16_t>(t.defaultBgColor),
                                                          static_cast<std::uint16_t>(t.defaultBgColor), 0}));
        drawCells(t, r, blanks, kept, columns);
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
            drawCells(t, r, t.row(r - rowsBack), 0, t.columns());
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
        if (all) {
            drawCells(t, r, t.row(r), 0, t.columns());
            drawStrip(r, t.columns(), t.strip(r));
            continue;
        }
        if (span.from < span.to) drawCells(t, r, t.row(r), span.from, span.to);
        if (span.strip) drawStrip(r, t.columns(), t.strip(r));
    }
    if (all) markTextAreaDamaged();
}

}  // namespace

const unsigned char* glyphRowsOf(char32_t codePoint) {
    const UnicodeFontTable& font = charWidth == 4 ? unicodeFont4x6 : unicodeFont6x10;
    if (codePoint < 0x20) return fontTable + codePoint * charHeight;
    if (const unsigned char* rows = unicodeGlyphRows(font, codePoint)) return rows;
    if (codePoint < 0x100) return fontTable + codePoint * charHeight;
    return missingGlyphRows(font);
}

void showTerminal(Terminal* terminal) {
    shown = terminal;
    viewDrawn = false;
    forgetCursorBar();
    if (shown) shown->changeAll();
}

Terminal* shownTerminal() { return shown; }

bool shownTerminalChanged() {
    return shown && (shown->tookOutput || shown->viewMoved() || shown->anyChanged() || cornerMarkChanged);
}

void drawShownTerminal() {
    if (!shown || !screenSurface || !textLayer) return;
    Terminal& t = *shown;
    const int rowsBack = t.viewRowsBack();
    if (rowsBack > 0) {
        if (t.viewMoved() || t.anyChanged()) drawView(t, rowsBack);
        viewDrawn = true;
    } else {
        // Back on the live screen, the bar shows again under the cursor.
        if (viewDrawn) {
            t.changeAll();
            hideCursorBar();
            showCursorBar();
        }
        viewDrawn = false;
        drawChangedRows(t);
    }
    const ChangedSpan& top = t.changed(0);
    const int markFrom = t.columns() - static_cast<int>(cornerMark.size());
    if (!cornerMark.empty() && (cornerMarkChanged || t.allChanged() || rowsBack > 0 || (top.from < top.to && top.to > markFrom)))
        drawMarker(t, cornerMark);
    cornerMarkChanged = false;
    t.forgetChanges();
    t.forgetViewMove();
    placeCursorBar(t);
}

void setCornerMark(const std::string& text) {
    if (text == cornerMark) return;
    // The cells under the mark that goes are drawn again.
    if (shown && !cornerMark.empty()) {
        const int length = std::min<int>(static_cast<int>(cornerMark.size()), shown->columns());
        shown->changeCells(0, shown->columns() - length, shown->columns());
    }
    cornerMark = text;
    cornerMarkChanged = true;
}

void redrawShownTerminal() {
    if (!shown) return;
    shown->changeAll();
    drawShownTerminal();
}
