// Every exit: the SD-card sync message, the flush of the file systems, and the end of the shell.
#pragma once

#include <signal.h>

extern volatile sig_atomic_t childExited;  // set by onChildExit; the main loop ends the program

void exitHandler();
void onChildExit(int signalNumber);
// Installs onChildExit for the shell; a shell that already ended while SIGCHLD was ignored counts too.
void watchShell(int pid);
// SDL_Quit, after which no surface may be touched; exitHandler then only syncs and flushes.
void shutDownSdl();
