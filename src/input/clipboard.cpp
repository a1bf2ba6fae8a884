// The clipboard and the paste.
#include "input/clipboard.h"

#include <algorithm>

#include "display/display.h"
#include "input/input_queue.h"

namespace {

std::string copied;
bool pasteAsked = false;

}  // namespace

const std::string& clipboard() { return copied; }

void copySelection(const Selection& selection, Display& display) {
    Terminal* t = shownTerminal(display);
    if (!t) return;
    copied = selectedText(*t, selection);
    showSelection(display, selection, false);
}

void askToPaste() { pasteAsked = true; }

void pasteIfAsked(const Display& display) {
    if (!pasteAsked) return;
    pasteAsked = false;
    Terminal* t = shownTerminal(display);
    if (!t || copied.empty()) return;
    t->moveViewToLive();
    // A shell takes Return as a carriage return; a line feed would not end a line in raw mode.
    std::string bytes = copied;
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    inputQueue += bytes;
}

void clearClipboard() {
    copied.clear();
    pasteAsked = false;
}
