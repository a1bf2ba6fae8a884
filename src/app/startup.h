// Start-up as a sequence of named steps; tests call the same steps to reach a known state.
#pragma once

#include "config/config.h"
#include "config/config_file.h"
#include "sessions/sessions.h"

struct DeviceInput;
struct Display;
class InputWakeups;

// The cell geometry of the font term_size asks for, with or without the keyboard's rows, and the sessions.
void applyGeneralSettings(const Config& config, Sessions& sessions, Display& display);
// SDL video and joystick, the mouse pointer, Unicode keys and the text layer; exits 1 on failure. With
// wake_on_input, the input descriptors SDL opens are found for the main loop's wait.
void initVideo(const Config& config, Display& display, InputWakeups& wakeups);
// Registers exitHandler (reaching sessions and the display it draws on), initVideo, then the first
// session's shell on its own pseudo-terminal; exits 1 when it cannot start.
void initDisplayAndShell(const Config& config, Sessions& sessions, Display& display, InputWakeups& wakeups);
// COLORS "background": loads the picture and shows it.
void loadBackgroundPicture(const Config& config, Display& display);
// The display's colours (the text layer's colour key and fill, the cursor bar), then the first session's
// terminal, shown.
void applyColourSettings(const Config& config, Sessions& sessions, Display& display);
// The configuration file the command line names (zarnak.ini without one) read into file, once, and the
// settings it gives, for the caller to keep for the rest of the program.
Config readSettings(int argc, char** argv, ConfigFile& file);
// The rest of start-up, up to the point where the main loop begins; config must live as long as the
// program (every exit reads it), and so must input's sessions (the exit ends their shells) and the
// display (every exit draws on it); the on-screen keyboard and the shift map are built into input.
void runStartup(const Config& config, const ConfigFile& file, DeviceInput& input, Display& display,
                InputWakeups& wakeups);
