// The background picture, loaded as an opaque copy in the display's format.
#pragma once

#include <SDL.h>

#include <string>

#include "display/surfaces.h"

// IMG_Load of path, copied over a fill of underColour (RGB565) into the format of the screen: where the
// picture has an alpha channel or a colour key it is flattened, so composing a rectangle once or many
// times gives the same pixels. Absent when the picture cannot be loaded.
SDL_Surface* loadOpaquePicture(const Surfaces& surfaces, const std::string& path, int underColour);
