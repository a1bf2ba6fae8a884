// A switch of font: the geometry, the layer, the sessions' terminals and their shells' window sizes.
#include "app/zoom.h"

#include <stdio.h>
#include <sys/ioctl.h>

#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "sessions/shell_output.h"
#include "vkeyboard/key_redraw.h"

namespace {

// The cursor bar taken off the display while the old geometry still places it.
void takeCursorBarAway(Terminal& shown) {
    hideCursorBar(shown);
    placeCursorBar(shown);
}

// The text layer for the geometry just applied; false when it could not be made.
bool remakeTextLayer() {
    if (!textLayer) return true;
    SDL_Surface* layer = createTextLayer();
    if (!layer) {
        printf("Unable to create %dx%d surface: %s\n", 320, textAreaHeight, SDL_GetError());
        return false;
    }
    SDL_FreeSurface(textLayer);
    textLayer = layer;
    keyAndFillTextLayer();
    return true;
}

void resizeSessions(Sessions& sessions, Geometry geometry) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(geometry.rows);
    size.ws_col = static_cast<unsigned short>(geometry.columns);
    for (int index = 0; index < sessions.count(); ++index) {
        Session& each = sessions.at(index);
        resizeShellScreen(each, geometry);
        if (each.master >= 0) ioctl(each.master, TIOCSWINSZ, &size);
    }
}

// The pixel rows the old text area covered and the new one does not: the picture, then the keys there.
void showUncoveredRows(const OnScreenKeys& onScreen, int oldHeight) {
    if (oldHeight <= textAreaHeight || !screenSurface) return;
    const SDL_Rect uncovered{0, static_cast<Sint16>(textAreaHeight), 320,
                             static_cast<Uint16>(oldHeight - textAreaHeight)};
    composeRect(uncovered);
    markDisplayDamaged(uncovered);
    redrawKeysIn(onScreen, uncovered);
}

}  // namespace

void switchFont(TextFont font, Sessions& sessions, const OnScreenKeys& onScreen, const Config& config) {
    Terminal* shown = sessions.shownTerminal();
    if (font == shownFont() || !shown) return;
    const TextFont old = shownFont();
    const int oldHeight = textAreaHeight;
    takeCursorBarAway(*shown);
    applyFont(font, config.vkeyboard);
    if (!remakeTextLayer()) {
        applyFont(old, config.vkeyboard);
        showCursorBar(*shown);
        return;
    }
    resizeSessions(sessions, cellGeometry());
    showAfresh(*shown);
    // As after output, the bar shows at once under the cursor, wherever the blink was.
    showCursorBar(*shown);
    showUncoveredRows(onScreen, oldHeight);
}
