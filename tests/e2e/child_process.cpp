// Starting, waiting for and killing the bench's child processes.
#include "child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts children with fork and exec, follows them with waitpid and finds descendants through
// /proc. Both ways of starting a child build its argument and environment arrays before fork, so
// the child builds no strings or vectors of its own. ChildProcess stores the wait status when it
// reaps the child, and from then on signal() sends nothing, as the id may be reused. runCommand
// instead reads a pipe until end of file or the deadline, then reaps. becomeSubreaper has to come
// before a descendant is orphaned if killDescendantsExcept is to find it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& additions) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) merged.emplace_back(*entry);
    for (const std::string& addition : additions) {
        // The name keeps its '=', so "DISPLAY=:1" replaces DISPLAY but not DISPLAY_NUMBER. Of two
        // additions with one name, the later wins.
        std::string name = addition.substr(0, addition.find('=') + 1);
        merged.erase(std::remove_if(merged.begin(), merged.end(),
                                    [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; }),
                     merged.end());
        merged.push_back(addition);
    }
    return merged;
}

// The pointers lead into the strings themselves, which must stay alive and unchanged until exec.
// The closing null ends the array for exec.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

void redirect(const std::string& path, int target) {
    // O_APPEND makes each write go to the end, so stdout and stderr sent to the same path do not
    // overwrite each other through their separate offsets. O_CLOEXEC drops the extra descriptor at
    // exec, while the copy made by dup2 stays open.
    int fd = open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    if (fd < 0) _exit(126);
    dup2(fd, target);
}

// Everything the child does between fork and exec; only async-signal-safe calls.
[[noreturn]] void execChild(const LaunchOptions& options, char** argv, char** envp) {
    prctl(PR_SET_PDEATHSIG, SIGKILL); // a bench that dies takes its children along
    if (options.ownProcessGroup) setpgid(0, 0);
    // Comes before the redirections and execve, so relative output and program paths are resolved
    // in the new working directory.
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull >= 0) dup2(devNull, 0);
    redirect(options.stdoutPath, 1);
    redirect(options.stderrPath, 2);
    // Clears close-on-exec in the child only; the parent's descriptor keeps its flag.
    if (options.passFd >= 0) fcntl(options.passFd, F_SETFD, 0);
    execve(argv[0], argv, envp);
    _exit(127);
}

// The parent of each process, read from /proc/<pid>/stat; absent when it cannot be read.
std::optional<std::pair<pid_t, char>> parentAndState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name stands in parentheses and may itself hold spaces or ')', so the fields are
    // read after the last one: "42 (a) b) S 7" gives state S and parent 7.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return std::make_pair(parent, state);
}

std::vector<pid_t> allProcesses() {
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    if (!proc) return pids;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        long pid = strtol(entry->d_name, &end, 10);
        // Names such as "self" leave end on a letter and are skipped.
        if (*end == '\0' && pid > 0) pids.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return pids;
}

} // namespace

ChildProcess::ChildProcess(const LaunchOptions& options) : groupLeader(options.ownProcessGroup) {
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = mergedEnvironment(options.environment);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    childPid = fork();
    if (childPid < 0) throw std::runtime_error("fork failed: " + std::string(strerror(errno)));
    if (childPid == 0) execChild(options, argv.data(), envp.data());
    if (groupLeader) setpgid(childPid, childPid); // set on both sides, so no kill can miss the group
}

ChildProcess::~ChildProcess() {
    if (!exitStatus) {
        signal(SIGKILL);
        int status = 0;
        // Blocks until the kill has taken effect, so no zombie remains.
        waitpid(childPid, &status, 0);
    } else if (groupLeader) {
        kill(-childPid, SIGKILL); // the leader is gone; anything left in its group goes too
    }
}

bool ChildProcess::hasExited() {
    if (exitStatus) return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs. A child can be reaped only once, so its status is
    // kept for later calls.
    if (waitpid(childPid, &status, WNOHANG) == childPid) exitStatus = status;
    return exitStatus.has_value();
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    // The child is checked before the clock, so a timeout of 0 still polls once.
    Clock::time_point deadline = Clock::now() + timeout;
    while (!hasExited() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return exitStatus;
}

void ChildProcess::signal(int signalNumber) {
    if (exitStatus) return;
    kill(groupLeader ? -childPid : childPid, signalNumber);
}

bool CommandResult::succeeded() const { return finished && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

CommandResult runCommand(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> merged = mergedEnvironment(environment);
    std::vector<char*> argv = pointersTo(argumentCopy);
    std::vector<char*> envp = pointersTo(merged);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipeFds[1], 1);
        int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 2);
        }
        // Looks the program up in PATH, unlike the execve of execChild, which needs a path.
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held its own write end, read would never report end of file.
    close(pipeFds[1]);
    CommandResult result;
    Clock::time_point deadline = Clock::now() + timeout;
    bool eof = false;
    while (!eof && Clock::now() < deadline) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // At least 1 ms: a negative timeout would make poll wait without limit. A timeout or an
        // interrupted poll goes back to the deadline check.
        if (poll(&readable, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
        char buffer[4096];
        ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        // End of file comes when the last holder of the write end closes it, so a background
        // process that inherited the output keeps this loop going until the deadline.
        if (count <= 0) eof = true;
        else result.output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeFds[0]);
    if (!eof) kill(pid, SIGKILL);
    waitpid(pid, &result.status, 0);
    result.finished = eof;
    return result;
}

bool processAlive(pid_t pid) {
    auto info = parentAndState(pid);
    return info && info->second != 'Z' && info->second != 'X';
}

std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (pid_t pid : allProcesses()) {
        auto info = parentAndState(pid);
        if (info && info->first == parent && info->second != 'Z' && info->second != 'X') children.push_back(pid);
    }
    return children;
}

// Works on one snapshot of /proc and picks all its victims before the first kill, since a killed
// parent's children move to another parent. Sparing a process does not spare its descendants. The
// ids of running ChildProcess objects belong in spared: a child reaped here leaves no status for
// hasExited(), which then keeps answering false.
void killDescendantsExcept(const std::vector<pid_t>& spared) {
    std::map<pid_t, pid_t> parents;
    for (pid_t pid : allProcesses())
        if (auto info = parentAndState(pid)) parents[pid] = info->first;
    auto parentOf = [&](pid_t pid) {
        auto found = parents.find(pid);
        return found == parents.end() ? 0 : found->second;
    };
    auto isSpared = [&](pid_t pid) { return std::find(spared.begin(), spared.end(), pid) != spared.end(); };
    std::vector<pid_t> doomed;
    for (const auto& entry : parents) {
        // Climbs from the parent, so this process never picks itself. With this process as 100,
        // its child 200 and grandchild 300, the climb from 300 passes 200 and meets 100. Reaching
        // 1, or 0 for an unknown parent, ends it without a match.
        for (pid_t ancestor = parentOf(entry.first); ancestor > 1; ancestor = parentOf(ancestor)) {
            if (ancestor == getpid()) {
                if (!isSpared(entry.first)) doomed.push_back(entry.first);
                break;
            }
        }
    }
    for (pid_t pid : doomed) kill(pid, SIGKILL);
    for (pid_t pid : doomed) {
        int status = 0;
        waitpid(pid, &status, 0); // reaps our own children; fails at once for the others
    }
}

// Without this, orphans are handed to another reaper, usually process 1, and the climb in
// killDescendantsExcept no longer meets this process. Children made by fork do not inherit the
// setting.
void becomeSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
