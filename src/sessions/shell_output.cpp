// A shell's output, to the interpreter of its session.
#include "sessions/shell_output.h"

#include <algorithm>
#include <string>

void interpretShellOutput(Session& session, const unsigned char* bytes, std::size_t length) {
    if (!session.terminal || !session.interpreter) return;
    Terminal& t = *session.terminal;
    session.interpreter->interpret(t, bytes, length);
    if (t.replies.empty()) return;
    // Every reply the console sends begins with its ESC and holds no other.
    for (std::size_t start = 0; start < t.replies.size();) {
        const std::size_t end = std::min(t.replies.find('\033', start + 1), t.replies.size());
        session.queue.reply(t.replies.substr(start, end - start));
        start = end;
    }
    t.replies.clear();
}

void resizeShellScreen(Session& session, Geometry geometry) {
    if (session.terminal && session.interpreter) session.interpreter->resize(*session.terminal, geometry);
}

void endOpenShellSequence(Session& session) {
    if (session.interpreter) session.interpreter->endOpenSequence();
}
