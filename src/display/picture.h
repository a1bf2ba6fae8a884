// The background picture, loaded as an opaque copy in the display's format.
#pragma once

#include <SDL.h>

#include <string>

// IMG_Load of path, flattened over underColour (RGB565) when it has an alpha channel or a colour key, so
// that composing a rectangle once or many times gives the same pixels; absent when it cannot be loaded.
SDL_Surface* loadOpaquePicture(const std::string& path, int underColour);
