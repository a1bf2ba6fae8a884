// The clipboard, one for every session, and pasting it to the shown session's shell.
#pragma once

#include <string>

#include "sessions/shell_queue.h"
#include "terminal/selection.h"

struct Display;

struct Clipboard {
    std::string text;         // the last text copied, at most selectedTextLimit bytes
    bool pasteAsked = false;  // a paste waits for the main loop
};

// The selection's text into the clipboard, and the selection shown until it is no longer current.
void copySelection(Clipboard& clipboard, const Selection& selection, Display& display);
// A paste asked for by a key, a button or a tap: taken by the main loop once the events are
// dispatched, so the bytes follow whatever was typed before them and no latch applies to them.
void askToPaste(Clipboard& clipboard);
// The paste asked for since the last call, if any: the view returns to the live screen and the
// clipboard goes to the end of queue, the shown session's, each line feed as a carriage return.
void pasteIfAsked(Clipboard& clipboard, ShellQueue& queue, const Display& display);
// Forgets the clipboard and any paste asked for.
void clearClipboard(Clipboard& clipboard);
