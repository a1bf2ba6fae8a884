// The configuration reader on files of many sections: each header must find the sections read so far by
// name, so the time per section has to stay the same however many came before.
#include <benchmark/benchmark.h>

#include <string>

#include "config/config_file.h"

namespace {

// Sections named like a layout's buttons, each with a few entries, and the last one looked up.
std::string manySections(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[button" + std::to_string(i) + "]\nlabel=K" + std::to_string(i) + "\nsectionid=2\nx=10\n";
    return text;
}

void BM_ParseSections(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = manySections(count);
    const std::string last = "BUTTON" + std::to_string(count - 1);
    for (auto _ : state) {
        ConfigFile file;
        file.parse(text);
        benchmark::DoNotOptimize(file.getValue(last, "label"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["sections"] = count;
}
BENCHMARK(BM_ParseSections)->Arg(1000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
