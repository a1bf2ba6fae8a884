// The surfaces, their locking, and the composition of a rectangle of the display.
#include "display/surfaces.h"

#include <cstdio>

#include "app/settings.h"

SDL_Surface* screenSurface = nullptr;
SDL_Surface* textLayer = nullptr;
SDL_Surface* backgroundSurface = nullptr;

bool lockIfNeeded(SDL_Surface* surface) {
    if (!SDL_MUSTLOCK(surface)) return true;
    if (SDL_LockSurface(surface) < 0) {
        std::fputs("Unable to lock_surface\n", stderr);
        return false;
    }
    return true;
}

void unlockIfNeeded(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

static bool pictureCovers(SDL_Surface* background, const SDL_Rect& rect) {
    return background && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= background->w &&
           rect.y + rect.h <= background->h;
}

void composeRect(SDL_Surface* screen, SDL_Surface* background, SDL_Surface* layer, SDL_Rect rect) {
    if (!screen || !layer) return;
    // Where no picture lies under a transparent layer pixel the screen would keep stale text.
    if (!pictureCovers(background, rect)) {
        SDL_Rect fill = rect;
        SDL_FillRect(screen, &fill, static_cast<Uint32>(defaultBgColor & 0xFFFF));
    }
    // Each blit clips its own copy, so a small picture cannot shrink the layer's blit.
    if (background) {
        SDL_Rect source = rect;
        SDL_Rect destination = rect;
        SDL_UpperBlit(background, &source, screen, &destination);
    }
    SDL_Rect source = rect;
    SDL_Rect destination = rect;
    SDL_UpperBlit(layer, &source, screen, &destination);
}

void pushRect(SDL_Surface* screen, SDL_Rect rect) {
    if (!screen) return;
    SDL_UpdateRect(screen, rect.x, rect.y, rect.w, rect.h);
}

void composeRect(SDL_Rect rect) { composeRect(screenSurface, backgroundSurface, textLayer, rect); }

void pushRect(SDL_Rect rect) { pushRect(screenSurface, rect); }
