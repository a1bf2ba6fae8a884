// The candidates found after each key as the program finds them, with six sessions of 1000 rows of
// history each and the shown one's words to search: the word being typed changes, refreshSuggestions
// searches the screen, the history, PATH's programs (read at the first key, as in the program) and the
// folder, and the strip is drawn and flushed (on SDL's dummy video driver). The words typed run from
// one that many words start with to one that none does, which searches every row. For counting
// instructions: the keys are all in keysTyped, which callgrind's --toggle-collect picks out on the
// desktop; under qemu (bench/suggest_instructions.sh) a run with no key is taken from one with some.
//   suggest_instructions KEYS PATH_FOLDER
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "app/startup.h"
#include "config/config.h"
#include "support/bench_sessions.h"
#include "display/display.h"
#include "display/flush.h"
#include "input/device_input.h"
#include "input/suggestions.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"

namespace {

Sessions& sessions() {
    static Sessions all;
    return all;
}

Display display;

constexpr int sessionsUsed = 6;
constexpr int historyRows = 1000;

// Lines of words like a listing's until the history holds 1000 rows and the screen is full, then a prompt.
void writeLines(Session& session) {
    const Terminal& t = *session.terminal;
    for (int n = 0; t.history.rowCount() < historyRows || t.cursorRow < t.rows() - 1; ++n) {
        const std::string line = "-rw-r--r-- 1 root root " + std::to_string(n * 7919 % 99999) + " Jan  1 12:00 file" +
                                 std::to_string(n) + ".txt /etc/hostname report-" + std::to_string(n) + "\r\n";
        interpretShellOutput(session, reinterpret_cast<const unsigned char*>(line.data()), line.size());
    }
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>("$ "), 2);
}

Config setUp(const std::string& pathFolder) {
    const Config settings = benchConfig("[GENERAL]\nvkeyboard=true\nemulation=linux\nsessions=6\nscrollback=1000\n"
                                        "suggest=true\n[ENVIRONMENT]\nPATH=" + pathFolder + "\n");
    makeBenchSessions(settings, sessionsUsed, false, sessions(), display);
    for (int index = 0; index < sessionsUsed; ++index) writeLines(sessions().at(index));
    flushDisplay(display);
    return settings;
}

// A word typed a key at a time and taken back, then the next: "rep" matches many, "fz" passes the
// first-character test everywhere and matches none, "q" starts no word at all.
const char* const typed[] = {"r", "re", "rep", "f", "fz", "q"};

__attribute__((noinline)) void keysTyped(int count, DeviceInput& input, const Config& settings) {
    TypedWord& word = sessions().shown().typedWord;
    for (int k = 0; k < count; ++k) {
        word.end();
        const std::string text = typed[k % (sizeof typed / sizeof *typed)];
        word.take(text.data(), text.size());
        refreshSuggestions(input, settings, display);
        flushDisplay(display);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: suggest_instructions KEYS PATH_FOLDER\n");
        return 2;
    }
    const Config settings = setUp(argv[2]);
    DeviceInput input(sessions());
    // PATH's programs are read once, at the first key: that key is taken before the count.
    TypedWord& word = sessions().shown().typedWord;
    word.take("x", 1);
    refreshSuggestions(input, settings, display);
    const int keys = atoi(argv[1]);
    keysTyped(keys, input, settings);
    printf("%d keys, %zu programs, %zu candidates at the last\n", keys, input.suggestions.programs.size(),
           input.suggestions.candidates.size());
    return 0;
}
