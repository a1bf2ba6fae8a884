// The background picture, loaded as an opaque copy in the display's format.
#pragma once

#include <SDL.h>

#include <string>

// IMG_Load of path, copied over a fill of underColour (RGB565) into the display's format: where the picture
// has an alpha channel or a colour key it is flattened, so composing a rectangle once or many times gives
// the same pixels. Absent when the picture cannot be loaded.
SDL_Surface* loadOpaquePicture(const std::string& path, int underColour);
// Why the picture at path cannot be loaded (SDL_image's reason), or empty when it can.
std::string pictureLoadError(const std::string& path);
