// Every exit: the SD-card sync message and the flush of the file systems.
#pragma once

#include "pty/shell_watch.h"

struct Display;

// The display every exit draws its message on, until the program ends.
void drawExitMessageOn(Display& display);
void exitHandler();
