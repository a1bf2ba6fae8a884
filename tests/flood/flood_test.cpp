// Floods of shell output on the real program: start-up, main-loop passes and /bin/ash on the dummy
// video driver. Each flood runs in a child process, so a crash shows as a signal and start-up's
// global state and shell do not leak into the next test.
#include "config/config.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "app/main_loop.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "display/surfaces.h"
#include "input/device_input.h"
#include "sessions/sessions.h"
#include "display/display.h"

namespace {
// The program's sessions, as main makes them.
Sessions& sessions() {
    static Sessions& all = *new Sessions;
    return all;
}
ShellQueue& shownQueue() { return sessions().shown().queue; }
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;
// What the program draws on, as main makes it.
Display floodDisplay;

// A flood's size in MB, as a large binary file sent to the screen gives: ZARNAK_FLOOD_MB, else 100.
long floodMegabytes() {
    const char* configured = getenv("ZARNAK_FLOOD_MB");
    return configured && atol(configured) > 0 ? atol(configured) : 100;
}
const long floodBytes = floodMegabytes() * 1024 * 1024;

struct FloodResult {
    bool finished = false;       // the shell ran the command after the flood
    double seconds = 0;          // wall time of the flood
    long earlyPeakKb = 0;        // VmHWM half a second into the flood
    long finalPeakKb = 0;        // VmHWM at its end
    bool screenChanged = false;  // the flood reached the display
};

double now() {
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return atol(line.c_str() + 6);
    return -1;
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

unsigned long layerChecksum() {
    unsigned long sum = 0;
    const SDL_Surface* layer = floodDisplay.surfaces.textLayer;
    const auto* pixels = static_cast<const unsigned char*>(layer->pixels);
    for (int i = 0; i < layer->pitch * layer->h; i += 7) sum = sum * 31 + pixels[i];
    return sum;
}

// Start-up as main runs it, input its own, with a small layout so the keyboard rows are drawn too.
MainLoopState startProgram(const std::string& directory, DeviceInput& input) {
    std::string config = directory + "/zarnak.ini";
    std::ofstream(config) << "[GENERAL]\nvkeyboard=true\n[SECTIONS]\ncount=3\nsection=s\n"
                             "[s]\nsectionid=2\nrows=1\ncols=1\nbutton=k\n"
                             "[k]\nrow=21\ncol=11\nsectionrow=0\nsectioncol=0\nbgcolor=65535\nfgcolor=0\n"
                             "value=a\nlabel=a\nshiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=a\n";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    char program[] = "zarnak";
    char* argv[] = {program, config.data(), nullptr};
    ConfigFile file;
    settings = readSettings(2, argv, file);
    InputWakeups wakeups;
    runStartup(settings, file, input, floodDisplay, wakeups);
    MainLoopState state(settings, input, floodDisplay);
    state.wakeups = std::move(wakeups);
    initMainLoop(state);
    return state;
}

// Runs main-loop passes until the file appears or the time runs out; with result, samples the peak
// memory and the screen half a second in.
bool passUntil(MainLoopState& state, const std::string& file, double limit, FloodResult* result = nullptr) {
    double start = now();
    unsigned long firstChecksum = layerChecksum();
    bool sampled = false;
    while (now() - start < limit) {
        mainLoopPass(state);
        if (result && !sampled && now() - start > 0.5) {
            result->earlyPeakKb = peakMemoryKb();
            result->screenChanged = layerChecksum() != firstChecksum;
            sampled = true;
        }
        if (exists(file)) return true;
    }
    return false;
}

// Forks; the child runs body and sends its result back; the parent checks the child ended normally.
template <typename Body>
FloodResult inChild(Body body, double limitSeconds) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        char directory[] = "/tmp/zarnak-flood-XXXXXX";
        if (!mkdtemp(directory)) _exit(3);
        FloodResult result = body(std::string(directory));
        if (write(channel[1], &result, sizeof result) != sizeof result) _exit(4);
        // Closing the master hangs up the shell; the exit handler's one-second pause is not needed.
        _exit(0);
    }
    close(channel[1]);
    FloodResult result;
    bool received = read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    int status = 0;
    double waitStart = now();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (now() - waitStart > limitSeconds) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not finish in " << limitSeconds << " s";
            break;
        }
        usleep(10000);
    }
    EXPECT_TRUE(WIFEXITED(status)) << "the program died with signal " << WTERMSIG(status);
    EXPECT_TRUE(received);
    return result;
}

void expectFlatMemory(const FloodResult& result, const char* what) {
    std::printf("%s: %ld MB in %.1f s (%.1f MB/s); VmHWM %ld kB after 0.5 s, %ld kB at the end\n", what,
                floodBytes >> 20, result.seconds, (floodBytes >> 20) / result.seconds, result.earlyPeakKb,
                result.finalPeakKb);
    EXPECT_TRUE(result.finished) << what << " did not reach its end";
    EXPECT_TRUE(result.screenChanged) << what << " never reached the display";
    EXPECT_GT(result.earlyPeakKb, 0);
    // Drawing allocates nothing: the peak at the end is the peak of the first half second.
    EXPECT_LE(result.finalPeakKb - result.earlyPeakKb, 256) << what << " made the peak memory grow";
}

FloodResult flood(const std::string& writer, double limit) {
    return inChild(
        [&](const std::string& directory) {
            DeviceInput input{sessions()};
            MainLoopState state = startProgram(directory, input);
            FloodResult result;
            std::string done = directory + "/done";
            double start = now();
            shownQueue().type(writer + "; /usr/bin/touch " + done + "\r");
            result.finished = passUntil(state, done, limit, &result);
            result.seconds = now() - start;
            result.finalPeakKb = peakMemoryKb();
            return result;
        },
        limit + 30);
}

TEST(Flood, RandomBytesThroughTheShellLeaveMemoryFlat) {
    FloodResult result = flood("/usr/bin/head -c " + std::to_string(floodBytes) + " /dev/urandom", 240);
    expectFlatMemory(result, "random bytes");
}

TEST(Flood, TextThroughTheShellLeavesMemoryFlat) {
    // Lines of 76 characters, a scroll each, as a long log or a listing gives.
    FloodResult result = flood("/usr/bin/head -c " + std::to_string(floodBytes / 4 * 3) +
                                   " /dev/urandom | /usr/bin/base64",
                               240);
    expectFlatMemory(result, "text");
}

// Ctrl-C typed while a command writes without pause still reaches the shell and stops the command:
// the shell runs the next command only once the writer has ended.
TEST(Flood, CtrlCQueuedDuringAnEndlessWriterStopsIt) {
    FloodResult result = inChild(
        [](const std::string& directory) {
            DeviceInput input{sessions()};
            MainLoopState state = startProgram(directory, input);
            FloodResult result;
            std::string started = directory + "/started";
            std::string stopped = directory + "/stopped";
            std::string early = directory + "/early";
            // Compared with the screen before the writer: once it runs, its rows are all alike, so the screen
            // half a second later may match the one at any later moment.
            const unsigned long beforeWriter = layerChecksum();
            shownQueue().type("/usr/bin/touch " + started + "; /usr/bin/yes 'an endless writer of text'\r");
            if (!passUntil(state, started, 10)) return result;
            // While the writer runs, a command typed now waits: the shell is busy.
            shownQueue().type("/usr/bin/touch " + early + "\r");
            passUntil(state, early, 3, &result);
            result.screenChanged = layerChecksum() != beforeWriter;
            if (exists(early) || !shownQueue().empty()) return result;
            shownQueue().type('\003');
            double start = now();
            passUntil(state, directory + "/never", 0.5);
            // The line typed before Ctrl-C may be discarded with the interrupted input; type it anew.
            shownQueue().type("/usr/bin/touch " + stopped + "\r");
            result.finished = passUntil(state, stopped, 20);
            result.seconds = now() - start;
            return result;
        },
        60);
    std::printf("Ctrl-C: the next command ran %.2f s after Ctrl-C was queued\n", result.seconds);
    EXPECT_TRUE(result.screenChanged) << "the writer's output never reached the display";
    EXPECT_TRUE(result.finished) << "Ctrl-C did not stop the writer";
}

}  // namespace
