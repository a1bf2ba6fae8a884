// The drag on the text area: from where the finger came down, each cell height it moved down shows one
// row more of the history, each one up one row less.
#include "vkeyboard/touch_drag.h"

#include "config/config.h"
#include "display/geometry.h"

namespace {

bool dragging = false;  // the finger came down on the text area and is still down
int startY = 0;         // where it came down
int rowsMoved = 0;      // rows the view moved since then

}  // namespace

void followTouchDrag(Terminal& t, bool pressed, int /*x*/, int y, const Config& config) {
    if (!pressed) {
        dragging = false;
        return;
    }
    if (config.scrollbackRows == 0) return;
    if (!dragging) {
        // A touch that starts on the keyboard rows or the picture below the text is no drag.
        if (y < 0 || y >= textAreaHeight) return;
        dragging = true;
        startY = y;
        rowsMoved = 0;
        return;
    }
    const int rowsNow = (y - startY) / charHeight;
    if (rowsNow > rowsMoved) t.moveViewBack(rowsNow - rowsMoved);
    if (rowsNow < rowsMoved) t.moveViewForward(rowsMoved - rowsNow);
    rowsMoved = rowsNow;
}
