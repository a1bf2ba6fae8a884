// Child processes of the bench: started with fork and exec, killed by id, reaped whatever happens.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    std::vector<std::string> arguments;   // argument 0 is the program path
    std::vector<std::string> environment; // "NAME=value" entries added to (or replacing) the bench's own
    std::string workingDirectory;         // empty: the bench's own
    std::string stdoutPath;               // empty: /dev/null
    std::string stderrPath;               // empty: /dev/null
    int passFd = -1;                      // a descriptor left open across exec (for Xvfb's -displayfd)
    bool ownProcessGroup = false;         // the child leads a new process group, killed as a whole
};

// A started child. The destructor kills it (and its group) with SIGKILL and reaps it.
class ChildProcess {
public:
    explicit ChildProcess(const LaunchOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return childPid; }
    // The raw wait status once the child has ended, polling up to timeout; absent while it runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool hasExited();
    // Sends the signal to the child, or to its whole group when it leads one.
    void signal(int signalNumber);

private:
    pid_t childPid = -1;
    bool groupLeader = false;
    std::optional<int> exitStatus;
};

// Runs a short command to its end, with its standard output captured; killed when it overruns.
struct CommandResult {
    bool finished = false; // false: killed after the timeout
    int status = -1;       // raw wait status
    std::string output;    // standard output
    bool succeeded() const;
};
CommandResult runCommand(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout);

// True while the process exists and has not ended (a zombie counts as ended).
bool processAlive(pid_t pid);
// The ids of the live children of a process, read from /proc.
std::vector<pid_t> childrenOf(pid_t parent);
// Kills, by id, every live descendant of this process except those listed, and reaps them.
void killDescendantsExcept(const std::vector<pid_t>& spared);
// Makes this process the reaper of orphaned descendants, so a shell left behind by zarnak stays reachable.
void becomeSubreaper();
