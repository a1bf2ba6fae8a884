// The program's own pseudo-terminal pair and the shell started on it.
#pragma once

#include <string>
#include <vector>

struct termios;
struct winsize;

int openpty(int* master, int* slave, char* name, const termios* attributes, const winsize* size);
int forkpty(int* master, char* name, const termios* attributes, const winsize* size);
int setControllingTerminal(int fd);
// Every signal to its default disposition and none blocked, for a program about to replace this one:
// ignored signals and the blocked set outlive execve, and a program cannot take back an ignored one.
void resetSignalsForExec();
// HOME, TERM and PATH: the environment the shell gets when nothing is added to it.
std::vector<std::string> fixedShellEnvironment();
// The program the child becomes and its whole environment ("NAME=value" entries, in order).
struct ShellCommand {
    std::string program = "/bin/ash";
    std::vector<std::string> environment = fixedShellEnvironment();
};
class ExecReport;
// Replaces the child with the shell; reports and ends the child with status 1 if that fails, on the pty
// and, when given, to the parent through report.
[[noreturn]] void startShell(const ShellCommand& command = ShellCommand{}, ExecReport* report = nullptr);
