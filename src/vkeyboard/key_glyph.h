// One opaque 6x10 glyph of a key label, written straight into the display and shown at the next flush.
#pragma once

struct Display;

void drawKeyGlyph(Display& display, int textRow, int textColumn, unsigned char code, int backColour,
                  int foreColour, bool inverted);
