// Fuzzes the output interpreters, the basic one and the Linux-console emulation: a byte stream fed in
// chunks of 1 to 512 bytes, as the main loop reads it, in both geometries, with and without a picture and
// the on-screen keyboard rows; with two sessions the chunks go to either screen and the display switches
// between them.
#include "config/config.h"
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "app/session_switch.h"
#include "sessions/shell_output.h"
#include "app/startup.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "fuzz_support.h"
#include "input/device_input.h"
#include "support/record_invariant.h"

namespace {
// The settings of the run, as its configuration gives them.
Config settings;
// The input state start-up builds from them, the keyboard in it.
DeviceInput input{sessions()};
}  // namespace

// A small layout, so the keyboard rows hold keys while the text above them scrolls.
static const char* const keyboardLayout =
    "[SECTIONS]\ncount=3\nsection=letters\n"
    "[letters]\nsectionid=2\nrows=1\ncols=2\nbutton=a\nbutton=b\n"
    "[a]\nrow=21\ncol=11\nsectionrow=0\nsectioncol=0\nbgcolor=65535\nfgcolor=0\n"
    "value=a\nlabel=a\nshiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=a\n"
    "[b]\nrow=22\ncol=12\nsectionrow=0\nsectioncol=1\nbgcolor=0\nfgcolor=2016\n"
    "value=b\nlabel=b\nshiftvalue=B\nshiftlabel=B\nctrlvalue=#2#\nctrllabel=b\n";

static void checkRecord() {
    const std::string unlike = firstCellUnlikeModel(fuzzDisplay());
    if (unlike.empty()) return;
    fprintf(stderr, "invariant broken: the record does not give the layer's pixels at %s\n", unlike.c_str());
    abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // First byte: bit 0 the 4x6 font, bit 1 the on-screen keyboard, bits 2-3 the picture,
    // bit 4 non-default colours, bit 5 the console emulation, bit 6 a second session; the chunk sizes,
    // the flushes and the switches come from the end of the input.
    uint8_t setup = data[0];
    // A small history, so the record is kept and rows are dropped at its limit.
    std::string config = "[GENERAL]\nscrollback=7\n";
    if (setup & 32) config += "emulation=linux\n";
    config += (setup & 1) ? "term_size=2\n" : "term_size=1\n";
    config += (setup & 2) ? "vkeyboard=true\n" : "vkeyboard=false\n";
    config += "[COLORS]\n";
    static const char* const pictures[] = {nullptr, "exact.bmp", "small.bmp", "large.bmp"};
    if (const char* picture = pictures[(setup >> 2) & 3]) config += std::string("background=") + picture + "\n";
    if (setup & 16) config += "bgcolor=2016\nfgcolor=0\ncursorcolor=63488\n";
    if (setup & 2) config += keyboardLayout;
    ConfigFile configFile;
    configFile.parse(config);
    settings = startFromConfig(configFile, input);

    // The second session's screen, which takes output while hidden and is shown at the switches.
    Terminal* screens[2] = {drawnTerminal(fuzzDisplay()), nullptr};
    Session second;
    if (setup & 64) {
        makeScreenOf(second, settings, fuzzDisplay().geometry.cells());
        screens[1] = second.terminal.get();
    }
    FuzzedDataProvider provider(data + 1, size - 1);
    while (provider.remaining_bytes() > 0) {
        size_t chunkSize = provider.ConsumeIntegralInRange<size_t>(1, 512);
        std::vector<uint8_t> chunk = provider.ConsumeBytes<uint8_t>(chunkSize);
        if (second.terminal && provider.ConsumeBool()) {
            // A screen of no configured session: its interpreter directly, its replies dropped.
            second.interpreter->interpret(*second.terminal, chunk.data(), chunk.size());
            second.terminal->replies.clear();
        } else {
            interpretShellOutput(sessions().shown(), chunk.data(), chunk.size());
        }
        if (second.terminal && provider.ConsumeBool())
            drawTerminal(fuzzDisplay(), drawnTerminal(fuzzDisplay()) == screens[0] ? screens[1] : screens[0]);
        // The main loop flushes when the pty has nothing more, so several chunks may come between. The
        // record is checked there and at the end: a whole redraw after every byte of a long input would
        // outlast the fuzzer's time limit.
        checkTerminalInvariants(input);
        if (provider.ConsumeBool()) {
            flushDisplay(fuzzDisplay());
            checkRecord();
        }
    }
    flushDisplay(fuzzDisplay());
    checkRecord();
    drawTerminal(fuzzDisplay(), screens[0]);
    return 0;
}
