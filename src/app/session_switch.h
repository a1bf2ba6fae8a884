// A switch of session as the user sees it: copy mode left, the session shown, and for about a second
// the top right cells saying which it is ("2/4").
#pragma once

#include <time.h>

#include "config/config.h"
#include "display/display.h"
#include "input/copy_mode.h"
#include "sessions/sessions.h"

// Shows session index: its shell started when it is closed; nothing happens for the one shown or one
// out of range.
void showSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode, const Config& config,
                 Display& display);
// The session step places on from the shown one, wrapping.
void stepSession(Sessions& sessions, int step, const timespec& now, CopyMode& copyMode, const Config& config,
                 Display& display);
// The tick: the mark goes once its second is over.
void sessionsTick(Sessions& sessions, const timespec& now, Display& display);
// A session's shell ended (its output drained): the session closes and, if it was shown, the next open
// one shows; false when no other session is open.
bool closeSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode, Display& display);
