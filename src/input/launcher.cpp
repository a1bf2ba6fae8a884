// The two ways out that the user chooses: quitting, and handing the device to its launcher.
#include "input/launcher.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "display/display.h"
#include "pty/pty.h"
#include "pty/shell_watch.h"
#include "sessions/sessions.h"

void quitProgram() {
    signal(SIGCHLD, SIG_IGN);  // the shell's end must not start a second exit
    exit(0);
}

void returnToLauncher(Sessions& sessions, Display& display) {
    sync();
    // Off the handler, but not ignored: the shell must stay a child that can be waited for.
    signal(SIGCHLD, SIG_DFL);
    shutDownSdl(display.surfaces);
    sessions.endShells();
    // The launcher starts as a program of its own: nothing ignored (SDL leaves SIGALRM ignored, and an
    // ignored SIGCHLD would break its wait and system) and nothing blocked.
    resetSignalsForExec();
    fflush(stdout);
    fflush(stderr);
    // The launcher lives in the working directory; PATH is not searched.
    execl("selector", "selector", "selector.conf", static_cast<char*>(nullptr));
    exit(0);
}
