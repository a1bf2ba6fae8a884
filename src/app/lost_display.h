// The X server going away under the program: noted, so the exit draws nothing into the vanished display.
#pragma once

// With SDL's x11 driver, puts a handler in front of SDL's X I/O error handler that notes the loss before
// the process ends with status 1; with any other driver (the device's framebuffer) does nothing.
void watchForLostDisplay();
// True once the connection to the X server has broken.
bool displayLost();
