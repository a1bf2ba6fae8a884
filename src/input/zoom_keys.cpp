// The keys and the button that ask for the other font.
#include "input/zoom_keys.h"

#include "config/config.h"
#include "display/display.h"
#include "input/modifiers.h"

namespace {

std::optional<TextFont> pending;

}  // namespace

bool zoomKeyDown(const SDL_keysym& keysym, const Config& config) {
    if (!config.zoom || !fnHeld) return false;
    if (keysym.sym == SDLK_MINUS) {
        pending = TextFont::font4x6;
        return true;
    }
    if (keysym.sym == SDLK_EQUALS || keysym.sym == SDLK_PLUS) {
        pending = TextFont::font6x10;
        return true;
    }
    return false;
}

bool zoomButtonDown(const Config& config, const Display& display) {
    if (!config.zoom || !fnHeld) return false;
    // Two presses before the main loop takes them come back to the font shown.
    const TextFont from = pending.value_or(display.geometry.font);
    pending = from == TextFont::font4x6 ? TextFont::font6x10 : TextFont::font4x6;
    return true;
}

std::optional<TextFont> takeZoomRequest() {
    const std::optional<TextFont> request = pending;
    pending.reset();
    return request;
}
