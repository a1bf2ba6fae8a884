// The renderer: each changed row of the drawn terminal drawn from its cells in runs of one pen, its
// strip (the pixels right of the cells) in its colour; the history view's rows, and the cursor bar.
#include "display/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>

#include "display/display.h"
#include "display/fonts.h"
#include "display/unicode_fonts.h"
#include "terminal/cell_words.h"
#include "terminal/selection.h"
#include "terminal/utf8_decoder.h"

namespace {

constexpr int widestRow = 320;  // cells in a row at most: one pixel each

// The glyphs of the code points below U+0100 in the font of geometry, looked up once: the text of nearly
// every cell the console emulation draws. Null for a font other than the two.
const unsigned char* const* latin1GlyphRows(const CellGeometry& geometry) {
    typedef std::array<const unsigned char*, 0x100> Latin1Rows;
    const auto lookedUp = [](const CellGeometry& font) {
        Latin1Rows rows{};
        for (char32_t code = 0; code < 0x100; ++code) rows[code] = glyphRowsOf(font, code);
        return rows;
    };
    if (geometry.fontTable == font4x6 && geometry.charWidth == 4 && geometry.charHeight == 6) {
        static const Latin1Rows rows4x6 = lookedUp(geometry);
        return rows4x6.data();
    }
    if (geometry.fontTable == font6x10 && geometry.charWidth == 6 && geometry.charHeight == 10) {
        static const Latin1Rows rows6x10 = lookedUp(geometry);
        return rows6x10.data();
    }
    return nullptr;
}

// The glyphs of cells from to to - 1 into glyphs: a byte's glyph in the Latin-1 font, or a code point's
// (the right half of a wide character is blank). The loop reads a copy of the geometry of its own, which
// nothing it calls can change, so its fields stay in registers.
void glyphsOf(const CellGeometry& geometry, const Cell* cells, int from, int to, bool codePoints,
              const unsigned char** glyphs) {
    const CellGeometry font = geometry;
    const unsigned char* const blank = font.fontTable + ' ' * font.charHeight;
    if (!codePoints) {
        for (int k = from; k < to; ++k)
            glyphs[k] = cells[k].half == static_cast<std::uint32_t>(CellHalf::wideRight)
                            ? blank
                            : font.fontTable + (cells[k].code & 0xFF) * font.charHeight;
        return;
    }
    const unsigned char* const* latin1 = latin1GlyphRows(font);
    // A cell whose word has none of these bits shows latin1's glyph: a code below U+0100, no right half.
    const std::uint64_t notLatin1 = bitsOf(cellOf(0x1FFF00, Pen{0, 0, 0}, CellHalf::wideRight));
    for (int k = from; k < to; ++k) {
        const Cell& cell = cells[k];
        if (latin1 && (bitsOf(cell) & notLatin1) == 0)
            glyphs[k] = latin1[cell.code];
        else if (cell.half == static_cast<std::uint32_t>(CellHalf::wideRight))
            glyphs[k] = blank;
        else
            glyphs[k] = glyphRowsOf(font, cell.code);
    }
}

bool isMarked(const MarkedCells& marked, const Terminal& t, long long line, int column) {
    return marked.selection && selectionContains(t, *marked.selection, TextPoint{line, column});
}

// Cells from to to - 1 of a row (line number line) into text row r, in runs of one pen. Under the
// inverted screen, and where marked, a blank in its colour on itself (an erased cell) shows the default
// foreground, as the erase character's colours swapped do on the console; marked cells are reversed.
void drawCells(Display& display, const Terminal& t, int r, long long line, const Cell* cells, int from, int to) {
    const MarkedCells& marked = display.renderer.marked;
    const bool inverted = t.screenReverse;
    const unsigned char* glyphs[widestRow];
    for (int start = from; start < to;) {
        const bool reversed = isMarked(marked, t, line, start) != inverted;
        int end = start + 1;
        if (marked.selection) {
            while (end < to && cells[end].samePen(cells[start]) &&
                   (isMarked(marked, t, line, end) != inverted) == reversed)
                ++end;
        } else {
            // Nothing marked: a run goes on while the colours and style bits of the cells' words match.
            const std::uint64_t penBits = bitsOf(cellOf(0, Pen{0xFFFF, 0xFFFF, 7}));
            const std::uint64_t pen = bitsOf(cells[start]) & penBits;
            while (end < to && (bitsOf(cells[end]) & penBits) == pen) ++end;
        }
        glyphsOf(display.geometry, cells, start, end, t.consoleEmulation, glyphs);
        const Cell& first = cells[start];
        const GlyphStyle style{((first.style & styleReverse) != 0) != reversed, (first.style & styleBold) != 0,
                               (first.style & styleUnderline) != 0};
        const int fg = reversed && first.fg == first.bg ? t.defaultFgColour : first.fg;
        drawStyledGlyphs(display, r, start, glyphs + start, end - start, first.bg, fg, style);
        start = end;
    }
}

// The pixels right of the cells of text row r, in colour.
void drawStrip(Display& display, int r, int columns, std::uint16_t colour) {
    const int charWidth = display.geometry.charWidth;
    const int charHeight = display.geometry.charHeight;
    SDL_Surface* layer = display.surfaces.textLayer;
    const int left = columns * charWidth;
    if (left >= layer->w) return;
    const SDL_Rect strip{static_cast<Sint16>(left), static_cast<Sint16>(r * charHeight),
                         static_cast<Uint16>(layer->w - left), static_cast<Uint16>(charHeight)};
    fillLayerRect(display.surfaces, strip, colour);
    markDamaged(display, strip);
}

// A kept row, cut or padded with blanks to the screen's width.
void drawHistoryRow(Display& display, int r, const HistoryRow& row, const Terminal& t) {
    const int columns = t.columns();
    const int kept = std::min(row.width, columns);
    const long long line = lineOfViewRow(t, r);
    drawCells(display, t, r, line, row.cells, 0, kept);
    if (kept < columns) {
        Cell blanks[widestRow];
        std::fill(blanks, blanks + columns, blankCell(Pen{static_cast<std::uint16_t>(t.defaultBgColour),
                                                          static_cast<std::uint16_t>(t.defaultBgColour), 0}));
        drawCells(display, t, r, line, blanks, kept, columns);
    }
    drawStrip(display, r, columns, row.strip);
}

// text over the top right cells, in the default colours swapped.
void drawMarker(Display& display, const Terminal& t, const std::string& text) {
    const int length = std::min<int>(static_cast<int>(text.size()), t.columns());
    GlyphStyle reverse{};
    reverse.reverse = true;
    drawStyledGlyphRow(display, 0, t.columns() - length, reinterpret_cast<const unsigned char*>(text.data()),
                       length, t.defaultBgColour, t.defaultFgColour, reverse);
}

void drawView(Display& display, Terminal& t, int rowsBack) {
    for (int r = 0; r < t.rows(); ++r) {
        if (r < rowsBack) {
            drawHistoryRow(display, r, t.history.row(rowsBack - r), t);
        } else {
            drawCells(display, t, r, lineOfViewRow(t, r), t.row(r - rowsBack), 0, t.columns());
            drawStrip(display, r, t.columns(), t.strip(r - rowsBack));
        }
    }
    drawMarker(display, t, "-" + std::to_string(rowsBack));
    markTextAreaDamaged(display);
}

void drawChangedRows(Display& display, Terminal& t) {
    if (!t.anyChanged()) return;  // an idle tick
    const bool all = t.allChanged();
    for (int r = 0; r < t.rows(); ++r) {
        const ChangedSpan& span = t.changed(r);
        const long long line = t.history.rowsEver() + r;
        if (all) {
            drawCells(display, t, r, line, t.row(r), 0, t.columns());
            drawStrip(display, r, t.columns(), t.strip(r));
            continue;
        }
        if (span.from < span.to) drawCells(display, t, r, line, t.row(r), span.from, span.to);
        if (span.strip) drawStrip(display, r, t.columns(), t.strip(r));
    }
    if (all) markTextAreaDamaged(display);
}

// The live rows a selection covers are to be drawn again; a view back is drawn whole.
void changeRowsOf(MarkedCells& marked, Terminal& t, const Selection& selection) {
    const long long first = std::min(selection.anchor, selection.extent).line;
    const long long last = std::max(selection.anchor, selection.extent).line;
    for (int r = 0; r < t.rows(); ++r) {
        const long long line = t.history.rowsEver() + r;
        if (line >= first && line <= last) t.changeRow(r);
    }
    marked.changed = true;
}

// The mark's parts joined by a blank, the mode's rightmost.
void placeCornerMark(RendererState& renderer) {
    CornerMarks& corner = renderer.corner;
    const std::string text = corner.sessionMark.empty() || corner.modeMark.empty()
                                 ? corner.sessionMark + corner.modeMark
                                 : corner.sessionMark + " " + corner.modeMark;
    if (text == corner.shown) return;
    // The cells under the mark that goes are drawn again.
    if (Terminal* drawn = renderer.drawn; drawn && !corner.shown.empty()) {
        const int length = std::min<int>(static_cast<int>(corner.shown.size()), drawn->columns());
        drawn->changeCells(0, drawn->columns() - length, drawn->columns());
    }
    corner.shown = text;
    corner.changed = true;
}

std::u32string codePointsOf(const std::string& text) {
    std::u32string points;
    Utf8Decoder decoder;
    char32_t out[4];
    for (const char byte : text) points.append(out, decoder.feed(static_cast<unsigned char>(byte), out));
    points.append(out, decoder.flush(out));
    return points;
}

// Where each candidate that fits starts in the strip and how many cells it takes, a blank between two;
// the first is cut at the row's end, the others are left out when they would not fit.
struct PlacedCandidate {
    int from;
    int length;
};

std::vector<PlacedCandidate> placeCandidates(const std::vector<std::string>& candidates, int columns) {
    std::vector<PlacedCandidate> placed;
    int column = 0;
    for (const std::string& candidate : candidates) {
        const int length = static_cast<int>(codePointsOf(candidate).size());
        if (placed.empty()) {
            placed.push_back({0, std::min(length, columns)});
        } else {
            if (column + length > columns) break;
            placed.push_back({column, length});
        }
        column += length + 1;
    }
    return placed;
}

// The row the strip goes on: the last one, unless the cursor is there and so is the word being typed.
int stripRow(const Terminal& t) {
    const int last = t.rows() - 1;
    return t.cursorRow == last && last > 0 ? last - 1 : last;
}

void drawSuggestions(Display& display, const Terminal& t, int row) {
    const SuggestionStrip& strip = display.renderer.suggestions;
    const std::vector<PlacedCandidate> placed = placeCandidates(strip.candidates, t.columns());
    const unsigned char* glyphs[widestRow];
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::u32string points = codePointsOf(strip.candidates[i]);
        for (int k = 0; k < placed[i].length; ++k)
            glyphs[k] = t.consoleEmulation
                            ? glyphRowsOf(display.geometry, points[k])
                            : display.geometry.fontTable + (points[k] & 0xFF) * display.geometry.charHeight;
        GlyphStyle style{};
        style.reverse = true;
        style.underline = static_cast<int>(i) == strip.marked;
        drawStyledGlyphs(display, row, placed[i].from, glyphs, placed[i].length, t.defaultBgColour,
                         t.defaultFgColour, style);
    }
}

// Before the rows are drawn: the row a strip left, or moved from, shows the model again.
void restoreUnderStrip(RendererState& renderer, Terminal& t, int row) {
    SuggestionStrip& strip = renderer.suggestions;
    if (strip.drawnRow >= 0 && strip.drawnRow < t.rows() && (strip.drawnRow != row || strip.changed))
        t.changeRow(strip.drawnRow);
}

}  // namespace

const unsigned char* glyphRowsOf(const CellGeometry& geometry, char32_t codePoint) {
    const UnicodeFontTable& font = geometry.charWidth == 4 ? unicodeFont4x6 : unicodeFont6x10;
    if (codePoint < 0x20) return geometry.fontTable + codePoint * geometry.charHeight;
    if (const unsigned char* glyphRows = unicodeGlyphRows(font, codePoint)) return glyphRows;
    if (codePoint < 0x100) return geometry.fontTable + codePoint * geometry.charHeight;
    return missingGlyphRows(font);
}

void drawTerminal(Display& display, Terminal* terminal) {
    RendererState& renderer = display.renderer;
    renderer.marked.selection.reset();
    renderer.marked.changed = false;
    renderer.drawn = terminal;
    renderer.viewDrawn = false;
    forgetCursorBar(display.cursorBar);
    renderer.suggestions.drawnRow = -1;
    if (terminal) terminal->changeAll();
}

Terminal* drawnTerminal(const Display& display) { return display.renderer.drawn; }

bool drawnTerminalChanged(const Display& display) {
    const RendererState& renderer = display.renderer;
    const Terminal* drawn = renderer.drawn;
    return drawn && (drawn->cursorMark.pending || drawn->viewMoved() || drawn->anyChanged() ||
                     renderer.corner.changed || renderer.marked.changed ||
                     renderer.suggestions.changed);
}

void drawTerminalChanges(Display& display) {
    RendererState& renderer = display.renderer;
    if (!renderer.drawn || !display.surfaces.screenSurface || !display.surfaces.textLayer) return;
    Terminal& t = *renderer.drawn;
    MarkedCells& marked = renderer.marked;
    // Output that changed the text of a selection ends it.
    if (marked.selection && !marked.held && t.cursorMark.pending && selectedText(t, *marked.selection) != marked.text)
        hideSelection(display);
    const int rowsBack = t.viewRowsBack();
    SuggestionStrip& strip = renderer.suggestions;
    // The strip shows over the live screen only.
    const int suggestionRow = rowsBack == 0 && !strip.candidates.empty() ? stripRow(t) : -1;
    restoreUnderStrip(renderer, t, suggestionRow);
    if (rowsBack > 0) {
        if (t.viewMoved() || t.anyChanged() || marked.changed) drawView(display, t, rowsBack);
        renderer.viewDrawn = true;
    } else {
        // Back on the live screen, the bar shows again under the cursor.
        if (renderer.viewDrawn) {
            t.changeAll();
            hideCursorBar(display, &t);
            showCursorBar(display, &t);
        }
        renderer.viewDrawn = false;
        drawChangedRows(display, t);
    }
    // Drawn again only where the cells under it were, or where it changed or moved.
    const bool stripDue = suggestionRow >= 0 && (strip.changed || strip.drawnRow != suggestionRow ||
                                                 t.allChanged() || t.changed(suggestionRow).any());
    if (stripDue) drawSuggestions(display, t, suggestionRow);
    strip.drawnRow = suggestionRow;
    strip.changed = false;
    CornerMarks& corner = renderer.corner;
    const ChangedSpan& top = t.changed(0);
    const int markFrom = t.columns() - static_cast<int>(corner.shown.size());
    if (!corner.shown.empty() &&
        (corner.changed || t.allChanged() || rowsBack > 0 || (top.from < top.to && top.to > markFrom)))
        drawMarker(display, t, corner.shown);
    corner.changed = false;
    marked.changed = false;
    t.forgetChanges();
    t.forgetViewMove();
    placeCursorBar(display, t);
}

void setCornerMark(Display& display, const std::string& text) {
    display.renderer.corner.sessionMark = text;
    placeCornerMark(display.renderer);
}

void setModeMark(Display& display, const std::string& text) {
    display.renderer.corner.modeMark = text;
    placeCornerMark(display.renderer);
}

void showSelection(Display& display, const Selection& selection, bool heldThroughOutput) {
    Terminal* drawn = display.renderer.drawn;
    MarkedCells& marked = display.renderer.marked;
    if (!drawn) return;
    if (marked.selection) changeRowsOf(marked, *drawn, *marked.selection);
    marked.selection = selection;
    marked.held = heldThroughOutput;
    marked.text = heldThroughOutput ? std::string() : selectedText(*drawn, selection);
    changeRowsOf(marked, *drawn, selection);
}

void hideSelection(Display& display) {
    Terminal* drawn = display.renderer.drawn;
    MarkedCells& marked = display.renderer.marked;
    if (drawn && marked.selection) changeRowsOf(marked, *drawn, *marked.selection);
    marked.selection.reset();
}

void showSuggestions(Display& display, const std::vector<std::string>& candidates, int marked) {
    SuggestionStrip& strip = display.renderer.suggestions;
    if (strip.candidates == candidates && strip.marked == marked) return;
    strip.candidates = candidates;
    strip.marked = marked;
    strip.changed = true;
}

int shownSuggestionCount(const Display& display) {
    const Terminal* drawn = display.renderer.drawn;
    if (!drawn) return 0;
    return static_cast<int>(placeCandidates(display.renderer.suggestions.candidates, drawn->columns()).size());
}

int suggestionAt(const Display& display, int row, int column) {
    const SuggestionStrip& strip = display.renderer.suggestions;
    const Terminal* drawn = display.renderer.drawn;
    if (!drawn || row != strip.drawnRow || strip.drawnRow < 0) return -1;
    const std::vector<PlacedCandidate> placed = placeCandidates(strip.candidates, drawn->columns());
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (column >= placed[i].from && column < placed[i].from + placed[i].length) return static_cast<int>(i);
    return -1;
}

const Selection* shownSelection(const Display& display) {
    const MarkedCells& marked = display.renderer.marked;
    return marked.selection ? &*marked.selection : nullptr;
}

void redrawTerminal(Display& display) {
    Terminal* drawn = display.renderer.drawn;
    if (!drawn) return;
    drawn->changeAll();
    drawTerminalChanges(display);
}
