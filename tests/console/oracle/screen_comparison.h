// The differential tests' comparison: the emulation's text layer and cursor against what libvterm shows.
#pragma once

#include <string>

#include "vterm_oracle.h"

// The configured default colours, which resets and default-colour cells return to.
struct Colours {
    const char* name;
    int foreground;
    int background;
};

// Which cursor places count: the recorded streams compare the place only while the cursor is shown; a
// generated stream compares it always, as a later glyph lands there.
enum class CursorPlace { whileShown, always };

// Empty when every cell of the text layer shows what the oracle's cell shows with these default colours,
// the cursor bar is enabled exactly when the oracle's cursor is visible and the cursor stands where the
// oracle's does; else both screens side by side as text and the first differing cells.
std::string compareScreens(const VtermOracle& oracle, const Colours& scheme,
                           CursorPlace place = CursorPlace::whileShown);

// The bytes readable in a failure message: \e, \r, \n, \xNN for the other controls and high bytes.
std::string escaped(const std::string& bytes);
