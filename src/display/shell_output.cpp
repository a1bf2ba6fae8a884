// The shell's output, to the basic interpreter or to the Linux-console emulation.
#include "display/shell_output.h"

#include "app/settings.h"
#include "display/console_parser.h"
#include "display/cursor_bar.h"
#include "display/output_interpreter.h"

void interpretShellOutput(const unsigned char* bytes, std::size_t length) {
    if (consoleEmulation)
        interpretConsoleOutput(bytes, length);
    else
        interpretOutput(bytes, length);
}

void interpretConsoleOutput(const unsigned char* bytes, std::size_t length) {
    hideCursorBar();
    parseConsoleOutput(bytes, length);
    showCursorBar();
}
