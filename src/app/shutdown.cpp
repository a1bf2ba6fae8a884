// Every exit: the SD-card message while the file systems are flushed, and the end of the shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "app/lost_display.h"
#include "app/shell_output.h"
#include "display/display.h"
#include "display/flush.h"
#include "terminal/screen_ops.h"
#include "pty/pty.h"

namespace {

// What the exit handler, which takes no arguments, draws on: the one display of the process.
Display* exitDisplay = nullptr;

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(Display& display, const char* text) {
    interpretShellOutput(display, text, strlen(text));
    showCursorBar(display, shownTerminal(display));
    flushDisplay(display);
}

}  // namespace

void drawExitMessageOn(Display& display) { exitDisplay = &display; }

void exitHandler() {
    // Before the surfaces exist (a failed start-up), after SDL has been shut down or once the X server is
    // gone, nothing can be drawn.
    const bool lost = displayLost();
    Display* display = exitDisplay;
    bool displayAvailable = display && display->surfaces.screenSurface && display->surfaces.textLayer && !lost;
    if (displayAvailable) {
        // The message's line feed must not end a sequence the shell left open.
        endOpenShellSequence(*display);
        if (Terminal* shown = shownTerminal(*display)) carriageReturn(*shown);
        showSyncMessage(*display, "\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage(*display, "done.");
        sleep(1);  // the finished message stays readable
    }
    // Also without surfaces: SDL_Init alone may have put the console into graphics mode and the keyboard
    // into raw mode, which only SDL_Quit undoes. It does nothing when SDL was never started; a lost X
    // display has nothing to undo and SDL's window would be closed over a broken connection.
    if (!lost) SDL_Quit();
    if (ptyMaster >= 0) close(ptyMaster);
    hangUpOtherShells();
    fflush(stdout);
    fflush(stderr);
}
