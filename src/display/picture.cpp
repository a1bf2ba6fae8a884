// The background picture: loaded, then blitted over a fill of the text background into a surface of the
// display's format, so that it is opaque and every composition copies it instead of blending it again.
#include "display/picture.h"

#include <SDL_image.h>

#include "display/surfaces.h"

SDL_Surface* loadOpaquePicture(const Surfaces& surfaces, const std::string& path, int underColour) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded || !surfaces.screenSurface) return loaded;
    const SDL_PixelFormat* display = surfaces.screenSurface->format;
    SDL_Surface* opaque = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, display->BitsPerPixel,
                                               display->Rmask, display->Gmask, display->Bmask, 0);
    // Without memory for the copy the picture is kept as loaded.
    if (!opaque) return loaded;
    SDL_FillRect(opaque, nullptr, static_cast<Uint32>(underColour) & 0xFFFF);
    SDL_BlitSurface(loaded, nullptr, opaque, nullptr);
    SDL_FreeSurface(loaded);
    return opaque;
}
