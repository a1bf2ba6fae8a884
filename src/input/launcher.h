// The two ways out that the user chooses: quitting, and handing the device to its launcher.
#pragma once

struct Display;
class Sessions;

[[noreturn]] void quitProgram();
// Every shell hung up and SDL shut down, then "selector" in the working directory takes the process over.
[[noreturn]] void returnToLauncher(Sessions& sessions, Display& display);
