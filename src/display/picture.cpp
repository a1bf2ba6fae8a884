// The background picture: its size checked in its header, loaded, then the part the display shows blitted
// over a fill of the text background into a surface of the display's format, so that it is opaque, every
// composition copies it instead of blending it again, and a photo costs what a screenful does.
#include "display/picture.h"

#include <SDL_image.h>

#include <algorithm>

#include "display/picture_size.h"
#include "display/surfaces.h"

namespace {

constexpr int shownWidth = 320;
constexpr int shownHeight = 240;

std::string tooManyPixels(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
           std::to_string(maxPicturePixels);
}

// The picture as SDL_image decodes it, or nullptr with the reason.
SDL_Surface* loadWithinBound(const std::string& path, std::string& problem) {
    if (std::optional<PictureSize> claimed = readPictureSize(path)) {
        if (std::uint64_t{claimed->width} * claimed->height > maxPicturePixels) {
            problem = tooManyPixels(claimed->width, claimed->height);
            return nullptr;
        }
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        problem = IMG_GetError();
        return nullptr;
    }
    // A format whose header is not read is held to the same bound once it is decoded.
    if (static_cast<std::uint64_t>(loaded->w) * static_cast<std::uint64_t>(loaded->h) > maxPicturePixels) {
        problem = tooManyPixels(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h));
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return loaded;
}

}  // namespace

std::string pictureProblem(const std::string& path) {
    std::string problem;
    if (SDL_Surface* loaded = loadWithinBound(path, problem)) SDL_FreeSurface(loaded);
    return problem;
}

SDL_Surface* loadOpaquePicture(const Surfaces& surfaces, const std::string& path, int underColour,
                               std::string* problem) {
    std::string why;
    SDL_Surface* loaded = loadWithinBound(path, why);
    if (!loaded) {
        if (problem) *problem = why;
        return nullptr;
    }
    if (!surfaces.screenSurface) return loaded;
    const SDL_PixelFormat* display = surfaces.screenSurface->format;
    SDL_Rect shown = {0, 0, static_cast<Uint16>(std::min(loaded->w, shownWidth)),
                      static_cast<Uint16>(std::min(loaded->h, shownHeight))};
    SDL_Surface* opaque = SDL_CreateRGBSurface(SDL_SWSURFACE, shown.w, shown.h, display->BitsPerPixel,
                                               display->Rmask, display->Gmask, display->Bmask, 0);
    // Without memory for the copy the picture is kept as loaded.
    if (!opaque) return loaded;
    SDL_FillRect(opaque, nullptr, static_cast<Uint32>(underColour) & 0xFFFF);
    SDL_BlitSurface(loaded, &shown, opaque, nullptr);
    SDL_FreeSurface(loaded);
    return opaque;
}
