// The drag on the text area: from where the finger came down, each cell height it moved down shows one
// row more of the history, each one up one row less.
#include "vkeyboard/touch_drag.h"

#include "config/config.h"
#include "display/display.h"

void followTouchDrag(TouchDrag& drag, bool pressed, int /*x*/, int y, const Config& config, Terminal* shown,
                     const Display& display) {
    if (!pressed) {
        drag.dragging = false;
        return;
    }
    if (config.scrollbackRows == 0 || !shown) return;
    if (!drag.dragging) {
        // A touch that starts on the keyboard rows or the picture below the text is no drag.
        if (y < 0 || y >= display.geometry.textAreaHeight) return;
        drag.dragging = true;
        drag.startY = y;
        drag.rowsMoved = 0;
        return;
    }
    const int rowsNow = (y - drag.startY) / display.geometry.charHeight;
    if (rowsNow > drag.rowsMoved) shown->moveViewBack(rowsNow - drag.rowsMoved);
    if (rowsNow < drag.rowsMoved) shown->moveViewForward(drag.rowsMoved - rowsNow);
    drag.rowsMoved = rowsNow;
}
