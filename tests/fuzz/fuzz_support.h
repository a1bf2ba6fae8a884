// Shared set-up of the fuzz targets: pictures to name, and the program state start-up reaches.
#pragma once

#include "config/config.h"
#include "sessions/sessions.h"
#include "display/display.h"
#include "display/flush.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ConfigFile;
struct DeviceInput;

// Dummy video driver, and the pictures the configurations may name, written to the working directory:
// exact.bmp (the display's size), small.bmp, large.bmp, tall.bmp (narrower, taller), truncated.bmp,
// broken.bmp (a signature and garbage), empty.png, folder (a directory); missing.bmp is never there.
void prepareFuzzEnvironment();

// The display every run draws on.
Display& fuzzDisplay();


// Everything start-up derives from config, without the shell: settings, video for the geometry, the
// picture, the colours, and (when enabled and counted) the keyboard with the shift map. Previous
// state is released first, so runs do not accumulate. Returns the settings, for the run to pass on.
Config startFromConfig(const ConfigFile& config, DeviceInput& input);

// The input queue, SDL's event queue and input as at start, but for the on-screen keyboard and the shift
// map it keeps.
void resetInputState(DeviceInput& input);

// Aborts with a message when the terminal's state left its invariants.
void checkTerminalInvariants(const DeviceInput& input);

// The program's sessions, set up afresh by startFromConfig, and the bytes waiting for the shown one's shell.
Sessions& sessions();
ShellQueue& shownQueue();
