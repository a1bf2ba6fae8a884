// The shell's output, to the basic interpreter or to the Linux-console emulation.
#include "app/shell_output.h"

#include "app/sessions.h"

#include "basic/output_interpreter.h"
#include "console/parser.h"
#include "console/resize.h"
#include "display/display.h"

void interpretShellOutput(Terminal& t, const unsigned char* bytes, std::size_t length) {
    if (t.consoleEmulation)
        parseConsoleOutput(t, bytes, length);
    else
        interpretOutput(t, bytes, length);
    if (!t.replies.empty()) {
        shellQueueOf(t) += t.replies;
        t.replies.clear();
    }
}

void interpretShellOutput(const Display& display, const unsigned char* bytes, std::size_t length) {
    if (Terminal* shown = shownTerminal(display)) interpretShellOutput(*shown, bytes, length);
}

void resizeShellScreen(Terminal& t, Geometry geometry) {
    if (t.consoleEmulation)
        resizeConsoleScreen(t, geometry);
    else
        resizeBasicScreen(t, geometry);
}

void endOpenShellSequence(const Display& display) {
    Terminal* shown = shownTerminal(display);
    if (!shown) return;
    if (shown->consoleEmulation)
        resetConsoleParser(*shown);
    else
        endOpenSequence(*shown);
}
