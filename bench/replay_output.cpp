// Replays a file of shell output through the interpreter the configuration chooses (GENERAL emulation)
// on SDL's dummy video driver, in slices as the main loop hands them over, for counting instructions per
// byte under callgrind (start-up is outside replayStream, so --toggle-collect leaves it out).
// bench/burst_e2e.sh runs it like this:
//   valgrind --tool=callgrind --toggle-collect='*replayStream*' --callgrind-out-file=out \
//       replay_output zarnak.ini listing.txt
// and divides the collected count ("summary:" in out) by the byte count this program prints. A third
// argument sets the bytes between flushes (64 KB without it). With --read-only first it does all but the
// replay (start, reading and converting the file, exit): bench/arm_instructions.sh, which counts whole
// runs, takes such a run off to count the replay alone. With --frames N first it then draws N frames of
// the screen it replayed, every cell changed, composed and flushed each time; with --idle N it flushes N
// times with nothing changed, as an idle tick of the main loop does.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "display/display.h"
#include "display/flush.h"

namespace {
// The sessions the set-up steps make, as start-up makes them for the program.
Sessions& sessions() {
    static Sessions all;
    return all;
}

Display benchDisplay;  // what the benchmarks draw on

// The settings the benchmark runs with, read from its configuration.
Config settings;

constexpr std::size_t sliceSize = 512;           // what the main loop draws between looks at the clock
constexpr std::size_t defaultBytesPerFlush = 64 * 1024;  // far more flushes than 25 a second give at these rates

// The file as the shell's pty delivers it: each line feed turned into CR LF (onlcr). Read with stdio, as the
// static musl build has no C++ streams.
std::string asThePtyDeliversIt(const std::string& path) {
    std::string delivered;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return delivered;
    char buffer[64 * 1024];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, file)) > 0;) {
        for (std::size_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') delivered += '\r';
            delivered += buffer[i];
        }
    }
    fclose(file);
    return delivered;
}

__attribute__((noinline)) void replayStream(const std::string& stream, std::size_t bytesPerFlush) {
    std::size_t sinceFlush = 0;
    for (std::size_t at = 0; at < stream.size(); at += sliceSize) {
        const std::size_t count = std::min(sliceSize, stream.size() - at);
        interpretShellOutput(sessions().shown(), stream.data() + at, count);
        sinceFlush += count;
        if (sinceFlush >= bytesPerFlush) {
            flushDisplay(benchDisplay);
            sinceFlush = 0;
        }
    }
    flushDisplay(benchDisplay);
}

// count flushes, every cell changed before each when whole.
__attribute__((noinline)) void drawFrames(long count, bool whole) {
    for (long k = 0; k < count; ++k) {
        if (whole) sessions().shown().terminal->changeAll();
        flushDisplay(benchDisplay);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    const bool readOnly = option == "--read-only";
    const bool frames = option == "--frames" || option == "--idle";
    long frameCount = 0;
    if (frames && argc > 2) frameCount = atol(argv[2]);
    const int shift = readOnly ? 1 : frames ? 2 : 0;
    if (shift > 0 && argc > shift) {
        argv[shift] = argv[0];
        argv += shift;
        argc -= shift;
    }
    if ((argc != 3 && argc != 4) || frameCount < 0) {
        fprintf(stderr,
                "usage: %s [--read-only | --frames N | --idle N] configuration-file output-file [bytes-per-flush]\n",
                argv[0]);
        return 2;
    }
    const long bytesPerFlush = argc == 4 ? atol(argv[3]) : static_cast<long>(defaultBytesPerFlush);
    if (bytesPerFlush <= 0) {
        fprintf(stderr, "bytes per flush must be a positive number\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ConfigFile config;
    if (!config.load(argv[1])) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    settings = readConfig(config);
    applyGeneralSettings(settings, sessions(), benchDisplay);
    InputWakeups unwatched;  // no loop waits in a benchmark
    initVideo(settings, benchDisplay, unwatched);
    applyColourSettings(settings, sessions(), benchDisplay);
    const std::string stream = asThePtyDeliversIt(argv[2]);
    if (!readOnly) replayStream(stream, static_cast<std::size_t>(bytesPerFlush));
    if (frames) drawFrames(frameCount, option == "--frames");
    printf("%zu bytes replayed\n", stream.size());
    return 0;
}
