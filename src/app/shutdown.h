// Every exit: the SD-card sync message and the flush of the file systems.
#pragma once

#include "pty/shell_watch.h"

struct Config;

// Registers, with atexit (which can hand its handler nothing), exitHandler for config; config must be
// alive at every exit (main's own is: main never returns).
void registerExitHandler(const Config& config);
// The sync message in the shown terminal, written as config's interpreter reads it; then SDL and the
// shells end.
void exitHandler(const Config& config);
