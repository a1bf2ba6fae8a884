// A switch of font: the geometry, the layer, the sessions' terminals and their shells' window sizes.
#include "app/zoom.h"

#include <stdio.h>
#include <sys/ioctl.h>

#include "sessions/shell_output.h"
#include "display/display.h"
#include "vkeyboard/key_redraw.h"

namespace {

// The cursor bar taken off the display while the old geometry still places it.
void takeCursorBarAway(Display& display, Terminal* shown) {
    hideCursorBar(display, shown);
    if (shown) placeCursorBar(display, *shown);
}

// The text layer for the geometry just applied; false when it could not be made.
bool remakeTextLayer(Display& display) {
    Surfaces& surfaces = display.surfaces;
    if (!surfaces.textLayer) return true;
    SDL_Surface* layer = createTextLayer(display.geometry);
    if (!layer) {
        printf("Unable to create %dx%d surface: %s\n", 320, display.geometry.textAreaHeight, SDL_GetError());
        return false;
    }
    SDL_FreeSurface(surfaces.textLayer);
    surfaces.textLayer = layer;
    keyAndFillTextLayer(surfaces);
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
void showUncoveredRows(const OnScreenKeys& onScreen, Display& display, int oldHeight) {
    const int textAreaHeight = display.geometry.textAreaHeight;
    if (oldHeight <= textAreaHeight || !display.surfaces.screenSurface) return;
    const SDL_Rect uncovered{0, static_cast<Sint16>(textAreaHeight), 320,
                             static_cast<Uint16>(oldHeight - textAreaHeight)};
    composeRect(display.surfaces, uncovered);
    markDisplayDamaged(display, uncovered);
    redrawKeysIn(onScreen, uncovered);
}

}  // namespace

void switchFont(TextFont font, Sessions& sessions, const OnScreenKeys& onScreen, const Config& config,
                Display& display) {
    if (font == display.geometry.font) return;
    const CellGeometry old = display.geometry;
    Terminal* shown = sessions.shownTerminal();
    takeCursorBarAway(display, shown);
    display.geometry = geometryOfFont(font, config.vkeyboard);
    if (!remakeTextLayer(display)) {
        display.geometry = old;
        showCursorBar(display, shown);
        return;
    }
    resizeSessions(sessions, display.geometry.cells());
    sessions.showAgain(display);
    // As after output, the bar shows at once under the cursor, wherever the blink was.
    showCursorBar(display, shown);
    showUncoveredRows(onScreen, display, old.textAreaHeight);
}
