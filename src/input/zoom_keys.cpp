// The keys and the button that ask for the other font.
#include "input/zoom_keys.h"

#include "config/config.h"
#include "display/display.h"
#include "input/device_input.h"

bool zoomKeyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config) {
    if (!config.zoom || !input.latches.fnHeld) return false;
    if (keysym.sym == SDLK_MINUS) {
        input.zoomRequest = TextFont::font4x6;
        return true;
    }
    if (keysym.sym == SDLK_EQUALS || keysym.sym == SDLK_PLUS) {
        input.zoomRequest = TextFont::font6x10;
        return true;
    }
    return false;
}

bool zoomButtonDown(DeviceInput& input, const Config& config, const Display& display) {
    if (!config.zoom || !input.latches.fnHeld) return false;
    // Two presses before the main loop takes them come back to the font shown.
    const TextFont from = input.zoomRequest.value_or(display.geometry.font);
    input.zoomRequest = from == TextFont::font4x6 ? TextFont::font6x10 : TextFont::font4x6;
    return true;
}

std::optional<TextFont> takeZoomRequest(DeviceInput& input) {
    const std::optional<TextFont> request = input.zoomRequest;
    input.zoomRequest.reset();
    return request;
}
