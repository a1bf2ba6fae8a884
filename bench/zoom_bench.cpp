// A whole switch of font as the program makes it, with six sessions of 1000 rows of history each, the
// cursors on their last rows as a shell's prompt leaves them: the geometry, a new text layer, every
// terminal resized, every pseudo-terminal told its size, then the shown screen drawn and flushed (on SDL's
// dummy video driver). Timed from either font, with and without the keyboard's rows.
#include "config/config.h"
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "app/session_switch.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"
#include "app/startup.h"
#include "app/zoom.h"
#include "vkeyboard/virtual_keyboard.h"
#include "support/bench_sessions.h"
#include "display/damage.h"
#include "display/geometry.h"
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

constexpr int sessionsUsed = 6;
constexpr int historyRows = 1000;

void writeLines(Session& session) {
    std::string text;
    for (int n = 0; n < historyRows + 100; ++n)
        text += "line " + std::to_string(n) + ": the quick brown fox jumps over the lazy dog 0123456789\r\n";
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The program's state with six sessions, each on a pseudo-terminal of its own with nothing on the other
// side, so the window sizes are real ioctls.
void setUp(const std::string& general) {
    settings = benchConfig("[GENERAL]\nzoom=true\nemulation=linux\nsessions=6\nscrollback=1000\n" + general);
    makeBenchSessions(settings, sessionsUsed, true, sessions(), benchDisplay);
    for (int index = 0; index < sessionsUsed; ++index) writeLines(sessions().at(index));
    flushDisplay(benchDisplay);
}

void cursorsToLastRow() {
    for (int index = 0; index < sessionsUsed; ++index) {
        Terminal& t = *sessions().at(index).terminal;
        t.cursorRow = t.rows() - 1;
    }
}

// Arguments: the font started in (1: 6x10, 2: 4x6), the keyboard's rows (1) or not (0).
void switchOfFont(benchmark::State& state) {
    const std::string termSize = std::to_string(state.range(0));
    setUp("term_size=" + termSize + "\nvkeyboard=" + (state.range(1) ? "true" : "false") + "\n");
    const TextFont from = benchDisplay.geometry.font;
    const TextFont to = from == TextFont::font6x10 ? TextFont::font4x6 : TextFont::font6x10;
    const OnScreenKeys noKeyboard;  // no keys built: the switch's own cost
    for (auto _ : state) {
        cursorsToLastRow();
        const auto start = std::chrono::steady_clock::now();
        switchFont(to, sessions(), noKeyboard, settings, benchDisplay);
        flushDisplay(benchDisplay);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        switchFont(from, sessions(), noKeyboard, settings, benchDisplay);
        flushDisplay(benchDisplay);
    }
    state.counters["sessions"] = sessionsUsed;
    state.counters["historyRows"] = historyRows;
    state.counters["toColumns"] = to == TextFont::font4x6 ? 80 : 53;
}

}  // namespace

BENCHMARK(switchOfFont)->Name("zoom/switch")->ArgNames({"termSize", "keyboard"})
    ->Args({1, 1})->Args({2, 1})->Args({1, 0})->Args({2, 0})->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
