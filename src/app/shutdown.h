// Every exit: the SD-card sync message and the flush of the file systems.
#pragma once

#include "pty/shell_watch.h"

struct Config;

// Registers exitHandler with atexit, which can hand it nothing: it keeps config, which every exit must
// find alive (main's own, never destroyed before the exits since main does not return).
void registerExitHandler(const Config& config);
// The sync message in the shown terminal, written as its interpreter reads it; then SDL and the shells end.
// Runs only once registered.
void exitHandler();
