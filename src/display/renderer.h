// The renderer: the terminal the display shows, drawn into the text layer from its cells at each flush.
// It is the only writer of the layer's cells.
#pragma once

#include <string>

#include "terminal/selection.h"
#include "terminal/terminal.h"

// The pixel rows (charHeight bytes, bit 7 leftmost) a code point shows in the current font: its glyph in
// the Unicode form of the font, the font's mark (its U+FFFD) where it has none, the Latin-1 font's glyph
// below U+0100 where the Unicode form has none (the C1 controls' blanks).
const unsigned char* glyphRowsOf(char32_t codePoint);

// The terminal the display shows from now on (null: none); a new one is drawn whole at the next flush.
void showTerminal(Terminal* terminal);
Terminal* shownTerminal();
// The shown terminal changed since it was last drawn, or its view moved.
bool shownTerminalChanged();
// Draws what changed in the shown terminal, or every row its view shows while the view is back with the
// marker of how far back it is (-42) in the top right cells; then places the cursor bar.
void drawShownTerminal();
// Every row of the shown terminal drawn again, as if all of it had changed.
void redrawShownTerminal();
// A mark over the top right cells in reverse video (which session shows), until set to "".
void setCornerMark(const std::string& text);
// A second part of that mark, right of the first with a blank between (copy mode's "COPY").
void setModeMark(const std::string& text);
// Cells of the shown terminal drawn in reverse video (a selection, copy mode's cursor) until hidden,
// another is shown or another terminal shows; one not held through output also goes once output
// changes the text it covers.
void showSelection(const Selection& selection, bool heldThroughOutput);
void hideSelection();
// The cells shown so, or null.
const Selection* shownSelection();
