// Every exit: the SD-card message while the file systems are flushed, and the end of every shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "app/lost_display.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/surfaces.h"
#include "sessions/shell_output.h"
#include "terminal/screen_ops.h"

namespace {

// What the exit handler, which takes no arguments, must reach: one per process, as the handler is.
Sessions* sessionsAtExit = nullptr;

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(Session& shown, const char* text) {
    interpretShellOutput(shown, text, strlen(text));
    showCursorBar(*shown.terminal);
    flushDisplay(*shown.terminal);
}

}  // namespace

void endAtExit(Sessions& sessions) { sessionsAtExit = &sessions; }

void exitHandler() {
    Session* shown = sessionsAtExit && sessionsAtExit->shownTerminal() ? &sessionsAtExit->shown() : nullptr;
    // Before the surfaces exist (a failed start-up), after SDL has been shut down or once the X server is
    // gone, nothing can be drawn.
    const bool lost = displayLost();
    const bool displayAvailable = screenSurface && textLayer && shown && !lost;
    if (displayAvailable) {
        // The message's line feed must not end a sequence the shell left open.
        endOpenShellSequence(*shown);
        carriageReturn(*shown->terminal);
        showSyncMessage(*shown, "\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage(*shown, "done.");
        sleep(1);  // the finished message stays readable
    }
    // Also without surfaces: SDL_Init alone may have put the console into graphics mode and the keyboard
    // into raw mode, which only SDL_Quit undoes. It does nothing when SDL was never started; a lost X
    // display has nothing to undo and SDL's window would be closed over a broken connection.
    if (!lost) SDL_Quit();
    if (sessionsAtExit) sessionsAtExit->hangUp();
    fflush(stdout);
    fflush(stderr);
}
