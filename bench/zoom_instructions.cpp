// Switches of font as the program makes them, with six sessions of 1000 rows of history each (in the font
// started in) whose lines are wider than the 6x10 font's 53 columns, so that every switch lays them all
// out again: the geometry,
// a new text layer, every terminal reflowed, every pseudo-terminal told its size, the shown screen drawn
// and flushed (on SDL's dummy video driver). For counting instructions: the switches are all in
// switchesOfFont, which callgrind's --toggle-collect picks out on the desktop; under qemu
// (bench/zoom_instructions.sh) a run with no switch is taken from one with some. Prints the heap in use
// (the C++ heap: every terminal's grid and history) before the switches and after them (an even count ends in the font it started in). With a history limit
// of 3000 rows both layouts fit; with 1000 the history is full and the narrower layout drops its oldest rows.
//   zoom_instructions TERM_SIZE SWITCHES SCROLLBACK      (TERM_SIZE 1: starting in 6x10, 2: in 4x6)
#include <stdio.h>
#include <stdlib.h>

#include <cstddef>
#include <new>
#include <string>

#include "app/session_switch.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"
#include "app/startup.h"
#include "app/zoom.h"
#include "config/config.h"
#include "support/bench_sessions.h"
#include "display/damage.h"
#include "display/geometry.h"
#include "display/display.h"
#include "display/flush.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The sessions the set-up steps make, as start-up makes them for the program.
Sessions& sessions() {
    static Sessions all;
    return all;
}

Display display;  // what the switches draw on

constexpr int sessionsUsed = 6;
constexpr int historyRows = 1000;

// Lines of 62 to 66 columns until the history holds 1000 rows, the screen full below them, then a prompt.
void writeLines(Session& session) {
    const Terminal& t = *session.terminal;
    for (int n = 0; t.history.rowCount() < historyRows || t.cursorRow < t.rows() - 1; ++n) {
        const std::string line = "line " + std::to_string(n) + ": the quick brown fox jumps over the lazy dog 0123456789\r\n";
        interpretShellOutput(session, reinterpret_cast<const unsigned char*>(line.data()), line.size());
    }
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>("$ "), 2);
}

Config setUp(const std::string& termSize, const std::string& scrollback) {
    const Config settings = benchConfig("[GENERAL]\nzoom=true\nemulation=linux\nsessions=6\nscrollback=" + scrollback +
                                        "\nterm_size=" + termSize + "\n");
    makeBenchSessions(settings, sessionsUsed, true, sessions(), display);
    for (int index = 0; index < sessionsUsed; ++index) writeLines(sessions().at(index));
    flushDisplay(display);
    return settings;
}

// The bytes held through new and delete, each block as it was asked for (the allocator's caches and
// slack are no memory the program holds): the global allocation functions below count them.
long bytesInUse = 0;
constexpr std::size_t header = alignof(std::max_align_t);

void* countedBlock(std::size_t size) {
    auto* block = static_cast<unsigned char*>(malloc(size + header));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    bytesInUse += static_cast<long>(size);
    return block + header;
}

void releaseBlock(void* block) noexcept {
    if (!block) return;
    unsigned char* start = static_cast<unsigned char*>(block) - header;
    bytesInUse -= static_cast<long>(*reinterpret_cast<std::size_t*>(start));
    free(start);
}

__attribute__((noinline)) void switchesOfFont(int count, const Config& settings) {
    const TextFont from = display.geometry.font;
    const TextFont other = from == TextFont::font6x10 ? TextFont::font4x6 : TextFont::font6x10;
    const OnScreenKeys noKeyboard;  // no keys built: the switch's own cost
    for (int k = 0; k < count; ++k) {
        switchFont(k % 2 == 0 ? other : from, sessions(), noKeyboard, settings, display);
        flushDisplay(display);
    }
}

}  // namespace

void* operator new(std::size_t size) { return countedBlock(size); }
void* operator new[](std::size_t size) { return countedBlock(size); }
void operator delete(void* block) noexcept { releaseBlock(block); }
void operator delete[](void* block) noexcept { releaseBlock(block); }
void operator delete(void* block, std::size_t) noexcept { releaseBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { releaseBlock(block); }

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: zoom_instructions TERM_SIZE SWITCHES SCROLLBACK\n");
        return 2;
    }
    const Config settings = setUp(argv[1], argv[3]);
    const int count = atoi(argv[2]);
    const long before = bytesInUse;
    const int rowsBefore = sessions().at(0).terminal->history.rowCount();
    switchesOfFont(count, settings);
    printf("%d switches, heap %ld bytes before, %ld after; session 1's history %d rows before, %d after\n", count,
           before, bytesInUse, rowsBefore, sessions().at(0).terminal->history.rowCount());
    return 0;
}
