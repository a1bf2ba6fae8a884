// A switch of font for four terminals, each with a full history of 1000 rows and the cursor on its last
// row, as a shell's prompt leaves it: so the shrink to the 6x10 font moves rows into the history each
// time. Timed one way (the other way back untimed) and there and back, from either font, in the layouts
// with and without the keyboard's rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "terminal/screen_ops.h"
#include "terminal/terminal.h"

namespace {

constexpr int terminalCount = 4;
constexpr int historyRows = 1000;

const Geometry layouts[] = {{53, 20}, {80, 34}, {53, 24}, {80, 40}};

// A terminal written full of text, its history full of written rows.
std::unique_ptr<Terminal> fullTerminal(Geometry geometry) {
    auto t = std::make_unique<Terminal>(geometry, 0xFFFF, 0, historyRows);
    std::vector<char32_t> line(geometry.columns);
    for (int k = 0; t->history.rowCount() < historyRows || k < geometry.rows; ++k) {
        for (int c = 0; c < geometry.columns; ++c) line[c] = static_cast<char32_t>('!' + (k + c) % 94);
        lineFeed(*t);
        putCells(*t, t->cursorRow, 0, line.data(), geometry.columns, basicPen(*t));
    }
    return t;
}

std::vector<std::unique_ptr<Terminal>> fullTerminals(Geometry geometry) {
    std::vector<std::unique_ptr<Terminal>> terminals;
    for (int k = 0; k < terminalCount; ++k) terminals.push_back(fullTerminal(geometry));
    return terminals;
}

void resizeAll(std::vector<std::unique_ptr<Terminal>>& terminals, Geometry geometry) {
    for (auto& t : terminals) t->resize(geometry);
}

// The prompt back on the last row, so each shrink moves the same rows into the history.
void cursorsToLastRow(std::vector<std::unique_ptr<Terminal>>& terminals) {
    for (auto& t : terminals) t->cursorRow = t->rows() - 1;
}

void setCounters(benchmark::State& state, Geometry from, Geometry to) {
    state.counters["terminals"] = terminalCount;
    state.counters["historyRows"] = historyRows;
    state.counters["fromColumns"] = from.columns;
    state.counters["toColumns"] = to.columns;
}

// Arguments: the layouts switched from and to.
void oneWay(benchmark::State& state) {
    const Geometry from = layouts[state.range(0)];
    const Geometry to = layouts[state.range(1)];
    auto terminals = fullTerminals(from);
    for (auto _ : state) {
        cursorsToLastRow(terminals);
        const auto start = std::chrono::steady_clock::now();
        resizeAll(terminals, to);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        resizeAll(terminals, from);
    }
    setCounters(state, from, to);
}

void thereAndBack(benchmark::State& state) {
    const Geometry from = layouts[state.range(0)];
    const Geometry to = layouts[state.range(1)];
    auto terminals = fullTerminals(from);
    for (auto _ : state) {
        cursorsToLastRow(terminals);
        resizeAll(terminals, to);
        resizeAll(terminals, from);
    }
    setCounters(state, from, to);
}

}  // namespace

BENCHMARK(oneWay)->Name("resize/oneWay")->Args({0, 1})->Args({1, 0})->Args({2, 3})->Args({3, 2})->UseManualTime();
BENCHMARK(thereAndBack)->Name("resize/thereAndBack")->Args({0, 1})->Args({1, 0})->Args({2, 3})->Args({3, 2});

BENCHMARK_MAIN();
