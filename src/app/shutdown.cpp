// Every exit: the SD-card message while the file systems are flushed, and the end of the shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "app/lost_display.h"
#include "app/shell_output.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "pty/pty.h"

namespace {

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(const char* text) {
    interpretShellOutput(text, strlen(text));
    showCursorBar();
    flushDisplay();
}

}  // namespace

void exitHandler() {
    // Before the surfaces exist (a failed start-up), after SDL has been shut down or once the X server is
    // gone, nothing can be drawn.
    const bool lost = displayLost();
    bool displayAvailable = screenSurface && textLayer && !lost;
    if (displayAvailable) {
        // The message's line feed must not end a sequence the shell left open.
        endOpenShellSequence();
        if (Terminal* shown = shownTerminal()) carriageReturn(*shown);
        showSyncMessage("\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage("done.");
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
