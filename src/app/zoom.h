// A switch of font while running: the display's geometry, the text layer, every session's screen and
// every shell's window size made again for the new font.
#pragma once

#include "config/config.h"
#include "display/geometry.h"
#include "sessions/sessions.h"

struct Display;
struct OnScreenKeys;

// Switches to font unless it is the one shown: the geometry for it, a new text layer of its height
// (keyed and filled as at start-up), each session's terminal resized and each open shell told its new
// window size (its programs get SIGWINCH), the shown terminal drawn whole at the next flush with the
// cursor bar under its cursor at once, and what the text area no longer covers shown as the picture and the keys.
// Nothing changes when the new layer cannot be made.
void switchFont(TextFont font, Sessions& sessions, const OnScreenKeys& onScreen, const Config& config,
                Display& display);
