// Every exit: the SD-card message while the file systems are flushed, and the end of the shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/screen_ops.h"
#include "display/shell_output.h"
#include "display/surfaces.h"
#include "pty/pty.h"

volatile sig_atomic_t childExited = 0;

namespace {

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(const char* text) {
    interpretShellOutput(text, strlen(text));
    showCursorBar();
    flushDisplay();
}

}  // namespace

void exitHandler() {
    // Before the surfaces exist (a failed start-up) or after SDL has been shut down, nothing can be drawn.
    bool displayAvailable = screenSurface && textLayer;
    if (displayAvailable) {
        carriageReturn();
        showSyncMessage("\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage("done.");
        sleep(1);  // the finished message stays readable
        SDL_Quit();
    }
    if (ptyMaster >= 0) close(ptyMaster);
    fflush(stdout);
    fflush(stderr);
}

void onChildExit(int) {
    // Only recorded here: the main loop ends the program at its next pass, outside the handler.
    signal(SIGCHLD, SIG_IGN);
    childExited = 1;
}

void watchShell(int pid) {
    signal(SIGCHLD, onChildExit);
    // While SIGCHLD was ignored an ended child was reaped without a signal: look for it once.
    if (kill(pid, 0) == -1 && errno == ESRCH) childExited = 1;
}

void shutDownSdl() {
    SDL_Quit();
    screenSurface = nullptr;
    textLayer = nullptr;
    backgroundSurface = nullptr;
}
