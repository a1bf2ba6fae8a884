// Start-up as a sequence of named steps; tests call the same steps to reach a known state.
#pragma once

#include <memory>

#include "terminal/interpreter.h"
#include "terminal/terminal.h"

#include "config/config.h"
#include "config/config_file.h"

struct DeviceInput;
struct Display;

// The cell geometry of the font term_size asks for, with or without the keyboard's rows, and the sessions.
void applyGeneralSettings(const Config& config, Display& display);
// SDL video and joystick, the mouse pointer, Unicode keys and the text layer; exits 1 on failure. With
// wake_on_input, the input descriptors SDL opens are found for the main loop's wait.
void initVideo(const Config& config, Display& display);
// Registers exitHandler with the display it draws on, initVideo, then the shell on its own pseudo-terminal.
void initDisplayAndShell(const Config& config, Display& display);
// COLORS "background": loads the picture and shows it.
void loadBackgroundPicture(const Config& config, Display& display);
// The display's colours (the text layer's colour key and fill, the cursor bar), then the first terminal.
void applyColorSettings(const Config& config, Display& display);
// The configuration file the command line names (zarnak.ini without one) read into file, once, and the
// settings it gives, for the caller to keep for the rest of the program.
Config readSettings(int argc, char** argv, ConfigFile& file);
// The rest of start-up, up to the point where the main loop begins, the on-screen keyboard and the shift
// map built into input; config and display must live as long as the program (every exit reads them).
void runStartup(const Config& config, const ConfigFile& file, DeviceInput& input, Display& display);
// A blank terminal of cells in the colours the settings fixed.
std::unique_ptr<Terminal> newTerminal(const Config& config, Geometry cells);
// The interpreter the settings choose for t's output, its state as at start for t.
std::unique_ptr<Interpreter> newInterpreter(const Config& config, Terminal& t);
