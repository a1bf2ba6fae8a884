// What a background picture costs by its size, on SDL's dummy video driver: the memory it keeps once it is
// loaded (heap in use, mallinfo2) and the peak of the load (the rise of VmHWM, reset before each load
// through /proc/self/clear_refs). A picture of any size must keep what a screenful does, and one that claims
// more pixels than the bound must not be decoded at all; a run that exceeds either bound fails.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/picture.h"
#include "display/surfaces.h"
#include "picture_files.h"

namespace {

Surfaces benchSurfaces;  // the screen the pictures are converted for

constexpr long screenful = 320 * 240 * 2;
// The surface's own records and SDL's format beside its pixels.
constexpr long recordsSlack = 16 * 1024;
// A refused picture costs the reading of its header.
constexpr long refusedPeak = 1024 * 1024;

long heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// A field of /proc/self/status in bytes.
long statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1)) * 1024;
    return -1;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class Pictures {
public:
    Pictures() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnak-pictures-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        directory = pattern;
    }
    ~Pictures() { std::filesystem::remove_all(directory); }

    // A PNG of this size, written once: its top-left varies from pixel to pixel, the rest is one colour.
    std::string png(int width, int height) {
        const std::string path = directory + "/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        if (!std::filesystem::exists(path))
            writePngFile(path, width, height, [](int x, int y) {
                return x < 320 && y < 240 ? static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) : 0x808080u;
            });
        return path;
    }

private:
    std::string directory;
};

Pictures& pictures() {
    static Pictures made;
    return made;
}

void openDisplay() {
    if (benchSurfaces.screenSurface) return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) abort();
    benchSurfaces.screenSurface = SDL_SetVideoMode(320, 240, 16, 0);
    if (!benchSurfaces.screenSurface) abort();
}

void BM_LoadPicture(benchmark::State& state) {
    openDisplay();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool refused = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPicturePixels;
    const std::string path = pictures().png(width, height);
    long kept = 0;
    long peak = 0;
    for (auto _ : state) {
        const long heapBefore = heapInUse();
        const long residentBefore = statusBytes("VmRSS");
        resetPeak();
        SDL_Surface* picture = loadOpaquePicture(benchSurfaces, path, 0);
        peak = std::max(peak, statusBytes("VmHWM") - residentBefore);
        kept = heapInUse() - heapBefore;
        if ((picture == nullptr) != refused) state.SkipWithError("the picture was loaded or refused wrongly");
        if (picture) SDL_FreeSurface(picture);
    }
    state.counters["kept_bytes"] = static_cast<double>(kept);
    state.counters["peak_bytes"] = static_cast<double>(peak);
    if (kept > screenful + recordsSlack) state.SkipWithError("the picture keeps more than a screenful");
    if (refused && peak > refusedPeak) state.SkipWithError("a refused picture was decoded");
}
BENCHMARK(BM_LoadPicture)
    ->Args({320, 240})
    ->Args({4000, 3000})
    ->Args({16000, 16000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
