// Throughput of the output interpreters, the basic one and the Linux-console emulation, on four kinds of
// shell output, on SDL's dummy video driver.
// Instructions per byte: valgrind --tool=callgrind --toggle-collect='interpretShellOutput(*'
// --toggle-collect='flushDisplay(*' interpreter_bench --benchmark_filter=basic/directoryListing --benchmark_min_time=0.01
// (console/directoryListing for the emulation), then divide the count by the stream's size (71390 bytes
// for the listing) and the number of passes the run made.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <random>
#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "display/damage.h"
#include "display/renderer.h"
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

constexpr std::size_t streamSize = 64 * 1024;
constexpr std::size_t chunkSize = 512;  // what the main loop hands the interpreter at once

// 53 x 20 cells: the 6x10 font with the on-screen keyboard shown; emulation=linux for the console.
void setUpDisplay(bool console) {
    static bool videoDone = false;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ConfigFile config;
    const std::string emulation = console ? "emulation=linux\n" : "";
    config.parse("[GENERAL]\nvkeyboard=true\nterm_size=1\n" + emulation + "[COLORS]\nbgcolor=0\nfgcolor=65535\n");
    settings = readConfig(config);
    applyGeneralSettings(settings, sessions(), benchDisplay);
    InputWakeups unwatched;  // no loop waits in a benchmark
    if (!videoDone) initVideo(settings, benchDisplay, unwatched);
    videoDone = true;
    applyColourSettings(settings, sessions(), benchDisplay);
}

std::string repeatToSize(const std::string& pattern) {
    std::string stream;
    while (stream.size() < streamSize) stream += pattern;
    return stream;
}

// Lines like "-rw-r--r--    1 root     root          4096 Jan  1 12:00 name": about 60 bytes, then the
// pty's CR LF.
std::string directoryListing() {
    std::string listing;
    for (int i = 0; i < 100; ++i)
        listing += "-rw-r--r--    1 root     root     " + std::to_string(1000 + i * 37) +
                   " Jan  1 12:00 file_" + std::to_string(i) + ".txt\r\n";
    return repeatToSize(listing);
}

// A coloured listing: an SGR pair every few words, as ls --color writes them.
std::string colouredOutput() {
    return repeatToSize(
        "\033[01;34mbin\033[0m  \033[01;34metc\033[0m  notes.txt  readme  \033[01;32mrun.sh\033[0m  "
        "\033[31mcore\033[0m  data.csv  \033[01;36mlink\033[0m  \033[33;44mpipe\033[0m\r\n");
}

// A full-screen program's redraw: every row positioned, written and erased to its end.
std::string fullScreenRedraw() {
    std::string frame = "\033[H";
    for (int row = 1; row <= 20; ++row)
        frame += "\033[" + std::to_string(row) + ";1H  " + std::to_string(row * 1234) +
                 " root      20   0   12345   6789 S  0.0  0.1   0:00.01 ash\033[K";
    frame += "\033[20;1H\033[7m-- status --\033[0m";
    return repeatToSize(frame);
}

std::string randomBytes() {
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string stream(streamSize, '\0');
    for (char& b : stream) b = static_cast<char>(byte(generator));
    return stream;
}

void interpret(benchmark::State& state, const std::string& stream, bool console) {
    setUpDisplay(console);
    // One flush per pass over the stream: far more often than 25 frames a second at these rates.
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += chunkSize)
            interpretShellOutput(sessions().shown(), stream.data() + at, std::min(chunkSize, stream.size() - at));
        flushDisplay(benchDisplay);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void basicListing(benchmark::State& state) { interpret(state, directoryListing(), false); }
void basicColoured(benchmark::State& state) { interpret(state, colouredOutput(), false); }
void basicRedraw(benchmark::State& state) { interpret(state, fullScreenRedraw(), false); }
void basicRandom(benchmark::State& state) { interpret(state, randomBytes(), false); }
void consoleListing(benchmark::State& state) { interpret(state, directoryListing(), true); }
void consoleColoured(benchmark::State& state) { interpret(state, colouredOutput(), true); }
void consoleRedraw(benchmark::State& state) { interpret(state, fullScreenRedraw(), true); }
void consoleRandom(benchmark::State& state) { interpret(state, randomBytes(), true); }

}  // namespace

BENCHMARK(basicListing)->Name("basic/directoryListing");
BENCHMARK(basicColoured)->Name("basic/colouredOutput");
BENCHMARK(basicRedraw)->Name("basic/fullScreenRedraw");
BENCHMARK(basicRandom)->Name("basic/randomBytes");
BENCHMARK(consoleListing)->Name("console/directoryListing");
BENCHMARK(consoleColoured)->Name("console/colouredOutput");
BENCHMARK(consoleRedraw)->Name("console/fullScreenRedraw");
BENCHMARK(consoleRandom)->Name("console/randomBytes");

BENCHMARK_MAIN();
