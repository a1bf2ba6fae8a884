// The clipboard, one for every session, and pasting it to the shown session's shell.
#pragma once

#include <string>

#include "sessions/shell_queue.h"
#include "terminal/selection.h"

struct Display;
struct Session;
class Terminal;

struct Clipboard {
    std::string text;         // the last text copied, at most selectedTextLimit bytes
    bool pasteAsked = false;  // a paste waits for the main loop
};

// The selection's text of shown (the shown terminal, or none) into the clipboard, and the selection shown
// until it is no longer current.
void copySelection(Clipboard& clipboard, Terminal* shown, const Selection& selection, Display& display);
// A paste asked for by a key, a button or a tap: taken by the main loop once the events are
// dispatched, so the bytes follow whatever was typed before them and no latch applies to them.
void askToPaste(Clipboard& clipboard);
// The paste asked for since the last call, if any: the view returns to the live screen and the
// clipboard goes to the end of the shown session's queue, each line feed as a carriage return.
void pasteIfAsked(Clipboard& clipboard, Session& shown);
// Forgets the clipboard and any paste asked for.
void clearClipboard(Clipboard& clipboard);
