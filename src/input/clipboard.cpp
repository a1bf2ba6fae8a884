// The clipboard and the paste.
#include "input/clipboard.h"

#include <algorithm>

#include "display/display.h"
#include "sessions/session.h"

void copySelection(Clipboard& clipboard, Terminal* shown, const Selection& selection, Display& display) {
    if (!shown) return;
    clipboard.text = selectedText(*shown, selection);
    showSelection(display, selection, false);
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
