// The memory of a session whose program asks for the cursor's place without end and whose shell never
// reads the answers (yes "$(printf '\033[6n')" in a session): 40 MB of requests interpreted as the main
// loop hands them over, its queue written to a pseudo-terminal nobody reads as the loop writes it, and
// the heap in use before and after. The replies waiting for a shell are capped, so the heap may grow by
// the queue's cap and the pty's buffer, not with the flood; more than 4 MB fails the benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <string>

#include "config/config.h"
#include "pty/pty.h"
#include "sessions/session.h"
#include "sessions/shell_output.h"

namespace {

constexpr std::size_t floodBytes = 40 << 20;
constexpr std::size_t chunkSize = 512;         // what the main loop hands the interpreter at once
constexpr long long growthBound = 4 << 20;     // far above the cap; far below the flood's own size

long long heapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

void floodOfPositionRequests(benchmark::State& state) {
    Config config;
    config.consoleEmulation = true;
    std::string chunk;
    while (chunk.size() + 4 <= chunkSize) chunk += "\033[6n";
    for (auto _ : state) {
        Session session;
        makeScreenOf(session, config, Geometry{53, 20});
        int master = -1;
        int slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        session.master = master;
        const long long before = heapInUse();
        long long peak = before;
        for (std::size_t fed = 0; fed < floodBytes; fed += chunk.size()) {
            interpretShellOutput(session, chunk.data(), chunk.size());
            if (!session.queue.empty()) {
                const ssize_t written = write(master, session.queue.data(), session.queue.size());
                if (written > 0) session.queue.consume(static_cast<std::size_t>(written));
            }
            if ((fed & 0xFFFF) == 0) peak = std::max(peak, heapInUse());
        }
        const long long after = heapInUse();
        state.counters["heapGrowthKB"] = static_cast<double>(after - before) / 1024;
        state.counters["peakGrowthKB"] = static_cast<double>(peak - before) / 1024;
        state.counters["queuedKB"] = static_cast<double>(session.queue.size()) / 1024;
        close(slave);
        close(master);
        session.master = -1;
        if (peak - before > growthBound) state.SkipWithError("the heap grew with the flood");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(floodBytes));
}

}  // namespace

BENCHMARK(floodOfPositionRequests)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
