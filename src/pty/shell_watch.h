// The shell's end: the signal that reports it, and the hang-up that ends it.
#pragma once

#include <signal.h>

extern volatile sig_atomic_t childExited;  // set by onChildExit; the main loop ends the program
extern int shellPid;                       // the shell given to watchShell; -1 before and once reaped

void onChildExit(int signalNumber);
// Installs onChildExit for the shell; a shell that already ended while SIGCHLD was ignored counts too.
void watchShell(int pid);
// Hangs the shell up by closing the master, gives it a second to end, kills it if it has not, and reaps
// it, so no child is left. SIGCHLD must not be ignored (an ignored one reaps unseen and wait fails).
void endShell();
