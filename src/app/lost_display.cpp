// An X I/O error means the server is gone: libX11 ends the process from its handler, and every surface
// SDL made for the window may already point at freed memory, so the exit must not draw.
#include "app/lost_display.h"

#ifdef ZARNAK_X11
#include <SDL.h>
#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>
#endif

namespace {

// Set from inside libX11's error path and read by the exit handler it leads to: one per process.
bool lost = false;

#ifdef ZARNAK_X11
XIOErrorHandler sdlHandler = nullptr;

int noteLostDisplay(Display* display) {
    lost = true;
    // SDL's handler forgets the connection and hands over to libX11's, which prints why and exits.
    if (sdlHandler) sdlHandler(display);
    exit(1);
}
#endif

}  // namespace

void watchForLostDisplay() {
#ifdef ZARNAK_X11
    char driver[16] = "";
    if (!SDL_VideoDriverName(driver, sizeof driver) || strcmp(driver, "x11") != 0) return;
    XIOErrorHandler previous = XSetIOErrorHandler(noteLostDisplay);
    if (previous != noteLostDisplay) sdlHandler = previous;
#endif
}

bool displayLost() { return lost; }
