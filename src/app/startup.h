// Start-up as a sequence of named steps; tests call the same steps to reach a known state.
#pragma once

#include <memory>

#include "terminal/terminal.h"

class ConfigFile;

// GENERAL: vkeyboard, usbkeyboard, term_size with the cell geometry, switch_keys, touchtype, emulation; the
// console emulation's state as at start, for that geometry.
void applyGeneralSettings(const ConfigFile& config);
// SDL video and joystick, the mouse pointer, Unicode keys and the text layer; exits 1 on failure.
void initVideo();
// Registers exitHandler, initVideo, then the shell on its own pseudo-terminal.
void initDisplayAndShell();
// COLORS "background": loads the picture and shows it.
void loadBackgroundPicture(const ConfigFile& config);
// COLORS "bgcolor", "fgcolor", "cursorcolor" and the text layer's colour key and fill.
void applyColorSettings(const ConfigFile& config);
// The whole start-up, from the command line to the point where the main loop begins.
void runStartup(int argc, char** argv);
// A blank terminal in the geometry and colours the settings fixed, the console's state as at start.
std::unique_ptr<Terminal> newTerminal();
