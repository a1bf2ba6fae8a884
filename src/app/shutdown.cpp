// Every exit: the SD-card message while the file systems are flushed, and the end of every shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "app/lost_display.h"
#include "display/display.h"
#include "display/flush.h"
#include "sessions/shell_output.h"
#include "terminal/screen_ops.h"

namespace {

// What the exit handler, which takes no arguments, must reach: one per process, as the handler is.
Sessions* sessionsAtExit = nullptr;
Display* exitDisplay = nullptr;

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(Display& display, Session& shown, const char* text) {
    interpretShellOutput(shown, text, strlen(text));
    showCursorBar(display, shown.terminal.get());
    flushDisplay(display);
}

}  // namespace

void endAtExit(Sessions& sessions) { sessionsAtExit = &sessions; }

void drawExitMessageOn(Display& display) { exitDisplay = &display; }

void exitHandler() {
    Session* shown = sessionsAtExit && sessionsAtExit->shownTerminal() ? &sessionsAtExit->shown() : nullptr;
    Display* display = exitDisplay;
    // Before the surfaces exist (a failed start-up), after SDL has been shut down or once the X server is
    // gone, nothing can be drawn.
    const bool lost = displayLost();
    const bool displayAvailable =
        display && display->surfaces.screenSurface && display->surfaces.textLayer && shown && !lost;
    if (displayAvailable) {
        // The message's line feed must not end a sequence the shell left open.
        endOpenShellSequence(*shown);
        carriageReturn(*shown->terminal);
        showSyncMessage(*display, *shown, "\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage(*display, *shown, "done.");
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
