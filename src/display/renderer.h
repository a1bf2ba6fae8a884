// The renderer: the terminal the display draws, drawn into the text layer from its cells at each flush.
// It is the only writer of the layer's cells.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "terminal/selection.h"
#include "terminal/terminal.h"

struct CellGeometry;
struct Display;

// The mark over the top right cells, in reverse video: which session shows, then the mode.
struct CornerMarks {
    std::string shown;         // what the layer shows there: the two parts joined
    bool changed = false;      // shown is to be drawn again
    std::string sessionMark;   // which session shows
    std::string modeMark;      // copy mode's "COPY"
};

// Cells drawn in reverse video over the drawn terminal, and the text they held when shown.
struct MarkedCells {
    std::optional<Selection> selection;
    bool held = false;      // it stays through output
    std::string text;       // what it covered when shown, unless held
    bool changed = false;   // the rows it covers, or covered, are to be drawn again
};

// Candidates for the word being typed, drawn over a text row in reverse video, the marked one also
// underlined; the model under them is not changed, so the row shows again as it was once they go.
struct SuggestionStrip {
    std::vector<std::string> candidates;  // none: no strip
    int marked = 0;                       // the candidate a take types
    int drawnRow = -1;                    // the row the layer shows them on, or -1
    bool changed = false;                 // to be drawn again
};

struct RendererState {
    // The terminal drawn, or none: the sessions tell it, and the display keeps it because the flush is
    // reached from places that know no sessions (the on-screen keys' drawing, the exit message).
    Terminal* drawn = nullptr;
    bool viewDrawn = false;     // the layer holds the view's rows, not the live screen's
    CornerMarks corner;
    MarkedCells marked;
    SuggestionStrip suggestions;
};

// The pixel rows (charHeight bytes, bit 7 leftmost) a code point shows in the font of geometry: its glyph
// in the Unicode form of the font, the font's mark (its U+FFFD) where it has none, the Latin-1 font's
// glyph below U+0100 where the Unicode form has none (the C1 controls' blanks).
const unsigned char* glyphRowsOf(const CellGeometry& geometry, char32_t codePoint);

// The terminal the display draws from now on (null: none), as the sessions tell it; a new one is drawn
// whole at the next flush.
void drawTerminal(Display& display, Terminal* terminal);
Terminal* drawnTerminal(const Display& display);
// The drawn terminal changed since it was last drawn, or its view moved.
bool drawnTerminalChanged(const Display& display);
// Draws what changed in the drawn terminal, or every row its view shows while the view is back with the
// marker of how far back it is (-42) in the top right cells; then places the cursor bar.
void drawTerminalChanges(Display& display);
// Every row of the drawn terminal drawn again, as if all of it had changed.
void redrawTerminal(Display& display);
// A mark over the top right cells in reverse video (which session shows), until set to "".
void setCornerMark(Display& display, const std::string& text);
// A second part of that mark, right of the first with a blank between (copy mode's "COPY").
void setModeMark(Display& display, const std::string& text);
// Cells of the drawn terminal drawn in reverse video (a selection, copy mode's cursor) until hidden,
// another is shown or another terminal shows; one not held through output also goes once output
// changes the text it covers.
void showSelection(Display& display, const Selection& selection, bool heldThroughOutput);
void hideSelection(Display& display);
// The candidates shown over the last text row of the live screen (over the row above it while the cursor
// is on the last one), as many as fit, marked the one numbered marked; none: no strip.
void showSuggestions(Display& display, const std::vector<std::string>& candidates, int marked);
// How many of them fit in the strip.
int shownSuggestionCount(const Display& display);
// The candidate drawn over a cell of the text, or -1.
int suggestionAt(const Display& display, int row, int column);

// The cells shown so, or null.
const Selection* shownSelection(const Display& display);
