// The drag on the text area: from where the finger came down, each cell height it moved down shows one
// row more of the history, each one up one row less.
#include "vkeyboard/touch_drag.h"

#include "config/config.h"
#include "display/display.h"

namespace {

bool dragging = false;  // the finger came down on the text area and is still down
int startY = 0;         // where it came down
int rowsMoved = 0;      // rows the view moved since then

}  // namespace

void followTouchDrag(bool pressed, int /*x*/, int y, const Config& config, const Display& display) {
    if (!pressed) {
        dragging = false;
        return;
    }
    Terminal* t = shownTerminal(display);
    if (config.scrollbackRows == 0 || !t) return;
    if (!dragging) {
        // A touch that starts on the keyboard rows or the picture below the text is no drag.
        if (y < 0 || y >= display.geometry.textAreaHeight) return;
        dragging = true;
        startY = y;
        rowsMoved = 0;
        return;
    }
    const int rowsNow = (y - startY) / display.geometry.charHeight;
    if (rowsNow > rowsMoved) t->moveViewBack(rowsNow - rowsMoved);
    if (rowsNow < rowsMoved) t->moveViewForward(rowsMoved - rowsNow);
    rowsMoved = rowsNow;
}
