// The shell's output, to the interpreter of its terminal's session.
#include "app/shell_output.h"

#include "app/sessions.h"

#include "display/display.h"

void interpretShellOutput(Terminal& t, const unsigned char* bytes, std::size_t length) {
    Interpreter* interpreter = interpreterOf(t);
    if (!interpreter) return;
    interpreter->interpret(t, bytes, length);
    if (!t.replies.empty()) {
        // Queued behind bytes already waiting; a hidden session's replies go to its own queue, not
        // to the shown shell.
        shellQueueOf(t) += t.replies;
        // Left here, they would be queued again by the next call.
        t.replies.clear();
    }
}

void interpretShellOutput(const Display& display, const unsigned char* bytes, std::size_t length) {
    if (Terminal* shown = shownTerminal(display)) interpretShellOutput(*shown, bytes, length);
}

void resizeShellScreen(Terminal& t, Geometry geometry) {
    // BasicInterpreter resizes t itself, after using the old width to place its saved cursor.
    if (Interpreter* interpreter = interpreterOf(t)) interpreter->resize(t, geometry);
}

void endOpenShellSequence(const Display& display) {
    Terminal* shown = shownTerminal(display);
    if (!shown) return;
    // After ESC [ 3, a following 1 would otherwise make the parameter 31 instead of being drawn.
    if (Interpreter* interpreter = interpreterOf(*shown)) interpreter->endOpenSequence();
}
