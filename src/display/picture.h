// The background picture, loaded as an opaque copy of the part the display shows, in the display's format.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "display/surfaces.h"

// The most pixels a picture may have: a 16-megapixel photo takes 48 to 64 MB while SDL_image decodes it,
// all a handheld of 32 to 64 MB can give.
constexpr std::uint64_t maxPicturePixels = 4096 * 4096;

// Why the picture at path cannot be the background, or empty when it can: its header claims more than
// maxPicturePixels, or SDL_image cannot load it (or loads more pixels than that). Decodes it to find out.
std::string pictureProblem(const std::string& path);

// IMG_Load of path, its top-left 320x240 (or less, as the picture is) copied over a fill of underColour
// (RGB565) into the format of the screen: where the picture has an alpha channel or a colour key it is
// flattened, so composing a rectangle once or many times gives the same pixels, and whatever its size it
// keeps only what the display shows. Absent when the picture cannot be loaded; then problem, when given,
// says why, as pictureProblem does.
SDL_Surface* loadOpaquePicture(const Surfaces& surfaces, const std::string& path, int underColour,
                               std::string* problem = nullptr);
