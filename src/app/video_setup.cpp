// SDL's video mode, joystick 0 and the text layer, and the background picture under the text.
#include "app/video_setup.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "app/input_wakeup.h"
#include "app/lost_display.h"
#include "config/config.h"
#include "display/display.h"
#include "display/picture.h"
#include "display/window_scale.h"
#include "input/stick.h"

// SDL opens an X display twice, and an X server that resets when its last client leaves (Xvfb without
// -noreset) can be between the two connections when the second one comes; so with a display set a failed
// start is tried again for about a second.
namespace {

bool startSdl() {
    constexpr int attemptsWithADisplay = 10;
    constexpr useconds_t pause = 100000;
    const char* display = getenv("DISPLAY");
    const int attempts = display && *display ? attemptsWithADisplay : 1;
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0) return true;
        if (attempt == attempts) return false;
        SDL_Quit();
        usleep(pause);
    }
}

// With a display named and no driver asked for, SDL tries X11 and, when the display does not answer,
// falls back to a console driver that takes over the terminal zarnak was started from. Asked for X11,
// it fails instead, and the start is retried and reported.
void askForX11WithADisplay() {
    const char* display = getenv("DISPLAY");
    if (display && *display && !getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
}

// GENERAL "scale" applies to a desktop's window only: a framebuffer keeps its one pixel a pixel.
int windowScaleOnThisDriver(const Config& config) {
    char driver[32] = "";
    if (config.scale < 2 || !SDL_VideoDriverName(driver, sizeof driver)) return 1;
    return strcmp(driver, "x11") == 0 ? config.scale : 1;
}

// The window at scale, and the 320x240 screen drawn as ever into a surface of the window's format.
void openScaledWindow(Surfaces& surfaces, int scale) {
    SDL_Surface* window = SDL_SetVideoMode(320 * scale, 240 * scale, 16, 0);
    if (!window) {
        printf("Unable to set %dx%d video: %s\n", 320 * scale, 240 * scale, SDL_GetError());
        exit(1);
    }
    const SDL_PixelFormat* format = window->format;
    surfaces.screenSurface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, format->Rmask, format->Gmask, format->Bmask, 0);
    if (!surfaces.screenSurface) {
        printf("Unable to create %dx%d surface: %s\n", 320, 240, SDL_GetError());
        exit(1);
    }
    surfaces.window = window;
    surfaces.scale = scale;
}

}  // namespace

void initVideo(const Config& config, Display& display, InputWakeups& wakeups) {
    Surfaces& surfaces = display.surfaces;
    // On X11, SDL reports Caps Lock as a toggle (a press to lock, a release to unlock); a real press
    // and release per key stroke is what the latch tables expect. A device driver ignores this.
    setenv("SDL_DISABLE_LOCK_KEYS", "1", 0);
    askForX11WithADisplay();
    if (config.wakeOnInput) wakeups.noteDescriptorsBeforeSdl();
    if (!startSdl()) {
        fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        exit(1);
    }
    const int scale = windowScaleOnThisDriver(config);
    if (scale > 1) {
        openScaledWindow(surfaces, scale);
    } else {
        surfaces.screenSurface = SDL_SetVideoMode(320, 240, 16, 0);
        if (!surfaces.screenSurface) {
            printf("Unable to set %dx%d video: %s\n", 320, 240, SDL_GetError());
            exit(1);
        }
    }
    watchForLostDisplay();
    // The window's title on a desktop; the device's framebuffer has no window manager to show it.
    SDL_WM_SetCaption("zarnak", "zarnak");
    joystick = SDL_JoystickOpen(0);
    if (!joystick) printf("Unable to open Joystick 0: %s\n", SDL_GetError());
    // Before the shell's pty and the picture: what opened since SDL_Init is SDL's.
    if (config.wakeOnInput) wakeups.find();
    SDL_ShowCursor(0);
    SDL_EnableUNICODE(1);
    surfaces.textLayer = createTextLayer(display.geometry);
    if (!surfaces.textLayer) {
        printf("Unable to create %dx%d surface: %s\n", 320, display.geometry.textAreaHeight, SDL_GetError());
        exit(1);
    }
}

void loadBackgroundPicture(const Config& config, Display& display) {
    if (!config.background) return;
    Surfaces& surfaces = display.surfaces;
    // Flattened over the text background, which the colour settings give the display next.
    // A picture that cannot be loaded leaves backgroundSurface empty and the display black; the user is told.
    std::string problem;
    surfaces.backgroundSurface =
        loadOpaquePicture(surfaces, *config.background, config.defaultBgColour, &problem);
    if (!surfaces.backgroundSurface)
        fprintf(stderr, "Unable to load picture %s: %s\n", config.background->c_str(), problem.c_str());
    if (surfaces.backgroundSurface)
        SDL_BlitSurface(surfaces.backgroundSurface, nullptr, surfaces.screenSurface, nullptr);
    // Shown by the first flush, together with the keyboard drawn over it.
    markDisplayDamaged(display, SDL_Rect{0, 0, 320, 240});
}
