// A shell's output, to the basic interpreter or to the Linux-console emulation.
#include "sessions/shell_output.h"

#include <algorithm>
#include <string>

#include "basic/output_interpreter.h"
#include "console/parser.h"
#include "console/resize.h"

void interpretShellOutput(Terminal& t, const unsigned char* bytes, std::size_t length) {
    if (t.consoleEmulation)
        parseConsoleOutput(t, bytes, length);
    else
        interpretOutput(t, bytes, length);
}

void interpretShellOutput(Session& session, const unsigned char* bytes, std::size_t length) {
    if (!session.terminal) return;
    Terminal& t = *session.terminal;
    interpretShellOutput(t, bytes, length);
    if (t.replies.empty()) return;
    // Every reply the console sends begins with its ESC and holds no other.
    for (std::size_t start = 0; start < t.replies.size();) {
        const std::size_t end = std::min(t.replies.find('\033', start + 1), t.replies.size());
        session.queue.reply(t.replies.substr(start, end - start));
        start = end;
    }
    t.replies.clear();
}

void resizeShellScreen(Terminal& t, Geometry geometry) {
    if (t.consoleEmulation)
        resizeConsoleScreen(t, geometry);
    else
        resizeBasicScreen(t, geometry);
}

void endOpenShellSequence(Terminal& t) {
    if (t.consoleEmulation)
        resetConsoleParser(t);
    else
        endOpenSequence(t);
}
