// The clipboard and the paste.
#include "input/clipboard.h"

#include <algorithm>

#include "display/renderer.h"
#include "sessions/sessions.h"

namespace {

std::string copied;
bool pasteAsked = false;

}  // namespace

const std::string& clipboard() { return copied; }

void copySelection(Sessions& sessions, const Selection& selection) {
    Terminal* t = sessions.shownTerminal();
    if (!t) return;
    copied = selectedText(*t, selection);
    showSelection(*t, selection, false);
}

void askToPaste() { pasteAsked = true; }

void pasteIfAsked(Sessions& sessions) {
    if (!pasteAsked) return;
    pasteAsked = false;
    Terminal* t = sessions.shownTerminal();
    if (!t || copied.empty()) return;
    t->moveViewToLive();
    // A shell takes Return as a carriage return; a line feed would not end a line in raw mode.
    std::string bytes = copied;
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    sessions.shown().queue.type(bytes);
}

void clearClipboard() {
    copied.clear();
    pasteAsked = false;
}
