// The clipboard and the paste.
#include "input/clipboard.h"

#include <algorithm>

#include "display/renderer.h"

void copySelection(Clipboard& clipboard, Terminal& t, const Selection& selection) {
    clipboard.text = selectedText(t, selection);
    showSelection(t, selection, false);
}

void askToPaste(Clipboard& clipboard) { clipboard.pasteAsked = true; }

void pasteIfAsked(Clipboard& clipboard, Session& shown) {
    if (!clipboard.pasteAsked) return;
    clipboard.pasteAsked = false;
    Terminal* t = shown.terminal.get();
    if (!t || clipboard.text.empty()) return;
    t->moveViewToLive();
    // A shell takes Return as a carriage return; a line feed would not end a line in raw mode.
    std::string bytes = clipboard.text;
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    shown.queue.type(bytes);
}

void clearClipboard(Clipboard& clipboard) {
    clipboard.text.clear();
    clipboard.pasteAsked = false;
}
