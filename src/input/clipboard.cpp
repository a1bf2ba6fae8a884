// The clipboard and the paste.
#include "input/clipboard.h"

#include <algorithm>

#include "display/display.h"

void copySelection(Clipboard& clipboard, const Selection& selection, Display& display) {
    Terminal* t = shownTerminal(display);
    if (!t) return;
    clipboard.text = selectedText(*t, selection);
    showSelection(display, selection, false);
}

void askToPaste(Clipboard& clipboard) { clipboard.pasteAsked = true; }

void pasteIfAsked(Clipboard& clipboard, ShellQueue& queue, const Display& display) {
    if (!clipboard.pasteAsked) return;
    clipboard.pasteAsked = false;
    Terminal* t = shownTerminal(display);
    if (!t || clipboard.text.empty()) return;
    t->moveViewToLive();
    // A shell takes Return as a carriage return; a line feed would not end a line in raw mode.
    std::string bytes = clipboard.text;
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    queue.type(bytes);
}

void clearClipboard(Clipboard& clipboard) {
    clipboard.text.clear();
    clipboard.pasteAsked = false;
}
