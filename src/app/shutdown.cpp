// Every exit: the SD-card message while the file systems are flushed, and the end of the shell.
#include "app/shutdown.h"

#include <SDL.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/output_interpreter.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"
#include "pty/pty.h"

volatile sig_atomic_t childExited = 0;

namespace {

// Drawn and shown at once: the user must see it before the flush of the file systems begins.
void showSyncMessage(const char* text) {
    interpretOutput(text, strlen(text));
    showCursorBar();
    flushDisplay();
}

}  // namespace

void exitHandler() {
    // Before the surfaces exist (a failed start-up) or after SDL has been shut down, nothing can be drawn.
    bool displayAvailable = screenSurface && textLayer;
    if (displayAvailable) {
        // The message's line feed must not end a sequence the shell left open.
        endOpenSequence();
        carriageReturn();
        showSyncMessage("\nSyncing SD card, don't power off...");
    }
    sync();
    if (displayAvailable) {
        showSyncMessage("done.");
        sleep(1);  // the finished message stays readable
    }
    // Also without surfaces: SDL_Init alone may have put the console into graphics mode and the keyboard
    // into raw mode, which only SDL_Quit undoes. It does nothing when SDL was never started.
    SDL_Quit();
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
    // A shell that is stopped (kill -STOP, a debugger) or continued has not ended.
    struct sigaction action {};
    action.sa_handler = onChildExit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    // While SIGCHLD was ignored an ended child was reaped without a signal: look for it once.
    if (kill(pid, 0) == -1 && errno == ESRCH) childExited = 1;
}

void shutDownSdl() {
    SDL_Quit();
    screenSurface = nullptr;
    textLayer = nullptr;
    backgroundSurface = nullptr;
}
