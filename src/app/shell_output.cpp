// The shell's output, to the basic interpreter or to the Linux-console emulation.
#include "app/shell_output.h"

#include "app/settings.h"
#include "console/parser.h"
#include "display/cursor_bar.h"
#include "display/output_interpreter.h"

void interpretShellOutput(const unsigned char* bytes, std::size_t length) {
    if (consoleEmulation)
        interpretConsoleOutput(bytes, length);
    else
        interpretOutput(bytes, length);
}

void endOpenShellSequence() {
    if (consoleEmulation)
        resetConsoleParser();
    else
        endOpenSequence();
}

void interpretConsoleOutput(const unsigned char* bytes, std::size_t length) {
    hideCursorBar();
    parseConsoleOutput(bytes, length);
    showCursorBar();
}
