// Start-up as a sequence of named steps; tests call the same steps to reach a known state.
#pragma once

#include "app/apply_settings.h"
#include "app/video_setup.h"
#include "config/config.h"
#include "config/config_file.h"
#include "sessions/sessions.h"

struct DeviceInput;
struct Display;
class InputWakeups;

// Registers exitHandler (reaching sessions and the display it draws on), initVideo, then the first
// session's shell on its own pseudo-terminal; exits 1 when it cannot start.
void initDisplayAndShell(const Config& config, Sessions& sessions, Display& display, InputWakeups& wakeups);
// The configuration file the command line names (zarnak.ini without one) read into file, once, and the
// settings it gives, for the caller to keep for the rest of the program.
Config readSettings(int argc, char** argv, ConfigFile& file);
// The rest of start-up, up to the point where the main loop begins; config must live as long as the
// program (every exit reads it), and so must input's sessions (the exit ends their shells) and the
// display (every exit draws on it); the on-screen keyboard and the shift map are built into input.
void runStartup(const Config& config, const ConfigFile& file, DeviceInput& input, Display& display,
                InputWakeups& wakeups);
