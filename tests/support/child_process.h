// Running a piece of a test in a child process, for code that ends the process or changes it for good.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;   // the status passed to exit, or -1 when a signal ended the child
    int signalNumber = 0;  // the signal that ended the child, or 0
    bool timedOut = false; // killed after the time limit
    std::string out;       // everything the child wrote on standard output
    std::string err;       // and on standard error
    double seconds = 0;    // from the fork to the child's end
};

// Runs body in a forked child with standard output and error captured. A body that returns ends the
// child with status 0 after flushing both streams; a child still running after timeoutSeconds is killed.
ChildResult runInChild(const std::function<void()>& body, double timeoutSeconds = 20);

// The process ids whose parent is pid.
std::vector<pid_t> childProcessesOf(pid_t pid);

// Seconds on the monotonic clock.
double monotonicSeconds();
