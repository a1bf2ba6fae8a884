// Every exit: the SD-card sync message and the flush of the file systems, and the end of every shell.
#pragma once

#include "sessions/sessions.h"

struct Display;

// The sessions exitHandler draws its message on (the shown one) and whose shells it hangs up, and the
// display it draws on; they must live until the exit.
void endAtExit(Sessions& sessions);
void drawExitMessageOn(Display& display);
void exitHandler();
