// The shell's end: the signal that reports it, and the hang-up that ends it.
#pragma once

#include <signal.h>

#include <vector>

extern volatile sig_atomic_t childExited;  // set by onChildExit; the main loop ends the program
extern int shellPid;                       // the shell given to watchShell; -1 before and once reaped
extern int statusAfterLastShell;           // the program's status when its last shell ends

void onChildExit(int signalNumber);
// Installs onChildExit for the shell; a shell that already ended while SIGCHLD was ignored counts too.
void watchShell(int pid);
// onChildExit installed again (it ignores SIGCHLD once it ran), for shellPid and the other shells.
void rewatchShells();
// The shells of the sessions not shown, beside shellPid on ptyMaster: hung up and ended with it.
struct OtherShell {
    int master;
    int pid;
};
void watchOtherShell(int master, int pid);
void forgetOtherShell(int pid);
const std::vector<OtherShell>& otherShells();
// Closes the other shells' masters, which hangs them up.
void hangUpOtherShells();
// Hangs every shell up by closing its master, gives them a second to end, kills those that have not, and
// reaps them, so no child is left. SIGCHLD must not be ignored (an ignored one reaps unseen and wait
// fails).
void endShell();
