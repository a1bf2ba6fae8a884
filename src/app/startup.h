// Start-up as a sequence of named steps; tests call the same steps to reach a known state.
#pragma once

#include <memory>

#include "terminal/terminal.h"

#include "config/config.h"

// The cell geometry of the font term_size asks for, with or without the keyboard's rows, and the sessions.
void applyGeneralSettings(const Config& config);
// SDL video and joystick, the mouse pointer, Unicode keys and the text layer; exits 1 on failure. With
// wake_on_input, the input descriptors SDL opens are found for the main loop's wait.
void initVideo(const Config& config);
// Registers exitHandler, initVideo, then the shell on its own pseudo-terminal.
void initDisplayAndShell(const Config& config);
// COLORS "background": loads the picture and shows it.
void loadBackgroundPicture(const Config& config);
// The display's colours (the text layer's colour key and fill, the cursor bar), then the first terminal.
void applyColorSettings(const Config& config);
// The whole start-up, from the command line to the point where the main loop begins: the settings read
// once, for the caller to keep for the rest of the program.
Config runStartup(int argc, char** argv);
// A blank terminal in the geometry and colours the settings fixed, the console's state as at start.
std::unique_ptr<Terminal> newTerminal(const Config& config);
