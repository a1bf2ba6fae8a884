// The on-screen keys drawn again where the text area no longer reaches (a switch to a taller font).
#pragma once

#include <SDL.h>

struct OnScreenKeys;

// Every shown key of the keyboard whose label meets rect of the display drawn again, section by section in
// slot order, the selected key highlighted.
void redrawKeysIn(const OnScreenKeys& onScreen, const SDL_Rect& rect);
