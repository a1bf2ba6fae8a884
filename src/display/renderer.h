// The renderer: the terminal it is given, drawn into the text layer from its cells at each flush. It is
// the only writer of the layer's cells; which terminal shows is its caller's to know.
#pragma once

#include <string>

#include "terminal/selection.h"
#include "terminal/terminal.h"

// The pixel rows (charHeight bytes, bit 7 leftmost) a code point shows in the current font: its glyph in
// the Unicode form of the font, the font's mark (its U+FFFD) where it has none, the Latin-1 font's glyph
// below U+0100 where the Unicode form has none (the C1 controls' blanks).
const unsigned char* glyphRowsOf(char32_t codePoint);

// t shows from now on in place of what showed before: drawn whole at the next flush, with no selection
// or cursor bar carried over.
void showAfresh(Terminal& t);
// t changed since it was last drawn, or its view moved, or a mark or selection over it did.
bool terminalChanged(const Terminal& t);
// Draws what changed in t, or every row its view shows while the view is back with the marker of how
// far back it is (-42) in the top right cells; then places the cursor bar.
void drawTerminal(Terminal& t);
// Every row of t drawn again, as if all of it had changed.
void redrawTerminal(Terminal& t);
// A mark over the top right cells in reverse video (which session shows), until set to "".
void setCornerMark(const std::string& text);
// A second part of that mark, right of the first with a blank between (copy mode's "COPY").
void setModeMark(const std::string& text);
// Cells of t, the terminal shown, drawn in reverse video (a selection, copy mode's cursor) until hidden,
// another is shown or another terminal shows; one not held through output also goes once output
// changes the text it covers.
void showSelection(Terminal& t, const Selection& selection, bool heldThroughOutput);
void hideSelection(Terminal& t);
// The cells shown so, or null.
const Selection* shownSelection();
