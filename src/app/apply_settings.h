// The start-up steps that apply the settings of GENERAL and COLORS.
#pragma once

#include "config/config.h"
#include "sessions/sessions.h"

struct Display;

// The cell geometry of the font term_size asks for, with or without the keyboard's rows, and the sessions.
void applyGeneralSettings(const Config& config, Sessions& sessions, Display& display);
// The display's colours (the text layer's colour key and fill, the cursor bar), then the first session's
// terminal, shown.
void applyColourSettings(const Config& config, Sessions& sessions, Display& display);
