// The shells' ends: the signal that reports one, and the hang-up that ends them all.
#pragma once

#include <signal.h>

#include <vector>

extern volatile sig_atomic_t childExited;  // set by onChildExit; the main loop takes the ended shells

void onChildExit(int signalNumber);
// Installs onChildExit (it ignores SIGCHLD once it ran) for the shells of pids; one of them that already
// ended while SIGCHLD was ignored counts too.
void watchShells(const std::vector<int>& pids);
// The shells of pids, already hung up (their masters closed), given a second to end; those that have not
// are killed; all are reaped, so no child is left. SIGCHLD must not be ignored (an ignored one reaps
// unseen and wait fails).
void endShells(const std::vector<int>& pids);
