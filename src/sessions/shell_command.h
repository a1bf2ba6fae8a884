// The shell the configuration asks for: its program and the environment it is given.
#pragma once

#include "config/config.h"
#include "pty/pty.h"

// GENERAL "shell" or /bin/ash; HOME, TERM and PATH, then LANG=C.UTF-8 with the console emulation, then
// ENVIRONMENT's entries in file order, each replacing an entry of its name or added after the others.
ShellCommand shellCommandOf(const Config& config);
