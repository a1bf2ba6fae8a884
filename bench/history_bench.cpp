// The history's costs on SDL's dummy video driver: a listing drawn with and without a history of 1000
// rows, a page of history drawn by the view, and the bytes a kept row costs
// on the heap.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "display/geometry.h"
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

constexpr std::size_t chunkSize = 512;  // what the main loop hands the interpreter at once

void setUpDisplay(const std::string& general) {
    static bool videoDone = false;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ConfigFile config;
    config.parse("[GENERAL]\n" + general + "[COLORS]\nbgcolor=0\nfgcolor=65535\n");
    settings = readConfig(config);
    applyGeneralSettings(settings, sessions(), benchDisplay);
    InputWakeups unwatched;  // no loop waits in a benchmark
    if (!videoDone) initVideo(settings, benchDisplay, unwatched);
    videoDone = true;
    applyColourSettings(settings, sessions(), benchDisplay);
}

// About 64 kB of lines like `ls -l` writes them, CR LF as the pty delivers them.
std::string listing() {
    std::string text;
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += "-rw-r--r-- 1 root root " + std::to_string(1000000 + i * 7919 % 8999999) + " Jan  1 12:" +
                std::to_string(10 + i % 50) + " f" + std::to_string(100000 + i) + ".txt\r\n";
    return text;
}

void feed(const std::string& stream) {
    for (std::size_t at = 0; at < stream.size(); at += chunkSize)
        interpretShellOutput(sessions().shown(), stream.data() + at, std::min(chunkSize, stream.size() - at));
}

// Argument 0: the 6x10 font with the keyboard's rows (53 x 20), 1: the 4x6 font without (80 x 39).
std::string geometry(const benchmark::State& state) {
    return state.range(0) == 0 ? "vkeyboard=true\nterm_size=1\n" : "vkeyboard=false\nterm_size=2\n";
}

void drawListing(benchmark::State& state, const std::string& general) {
    setUpDisplay(general + geometry(state));
    const std::string stream = listing();
    for (auto _ : state) {
        feed(stream);
        flushDisplay(benchDisplay);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void listingWithoutHistory(benchmark::State& state) { drawListing(state, ""); }
void listingWithHistory(benchmark::State& state) { drawListing(state, "scrollback=1000\n"); }
void consoleListingWithoutHistory(benchmark::State& state) { drawListing(state, "emulation=linux\n"); }
void consoleListingWithHistory(benchmark::State& state) { drawListing(state, "emulation=linux\nscrollback=1000\n"); }

// The heap a full history of 1000 rows takes, per row: each row's block with the allocator's own bytes,
// and the ring's pointer to it.
double heapBytesPerKeptRow(const std::string& stream) {
    drawnTerminal(benchDisplay)->history.setLimit(1000);
    const std::size_t before = mallinfo2().uordblks;
    while (drawnTerminal(benchDisplay)->history.rowCount() < drawnTerminal(benchDisplay)->history.limit()) feed(stream);
    return static_cast<double>(mallinfo2().uordblks - before) / drawnTerminal(benchDisplay)->history.rowCount();
}

// One flush of a view a screen back: every row drawn from the history and the screen, and the marker.
void pageOfHistory(benchmark::State& state) {
    setUpDisplay("scrollback=1000\n" + geometry(state));
    const double bytesPerKeptRow = heapBytesPerKeptRow(listing());
    drawnTerminal(benchDisplay)->moveViewBack(benchDisplay.geometry.rows);
    for (auto _ : state) {
        markTextAreaDamaged(benchDisplay);
        flushDisplay(benchDisplay);
    }
    state.counters["rows"] = benchDisplay.geometry.rows;
    state.counters["blockBytes"] = static_cast<double>(drawnTerminal(benchDisplay)->columns() * sizeof(Cell));
    state.counters["heapBytesPerKeptRow"] = bytesPerKeptRow;
    state.counters["historyBytes"] = static_cast<double>(drawnTerminal(benchDisplay)->history.bytes());
    drawnTerminal(benchDisplay)->moveViewToLive();
    flushDisplay(benchDisplay);
}

}  // namespace

BENCHMARK(listingWithoutHistory)->Name("basic/listing")->Arg(0)->Arg(1);
BENCHMARK(listingWithHistory)->Name("basic/listingWithHistory")->Arg(0)->Arg(1);
BENCHMARK(consoleListingWithoutHistory)->Name("console/listing")->Arg(0)->Arg(1);
BENCHMARK(consoleListingWithHistory)->Name("console/listingWithHistory")->Arg(0)->Arg(1);
BENCHMARK(pageOfHistory)->Name("view/pageOfHistory")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
