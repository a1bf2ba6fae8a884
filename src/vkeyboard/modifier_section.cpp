// The built-in modifier section in slot 0: the SHF/CTR/ALT labels and the three indicator keys.
#include "vkeyboard/modifier_section.h"

#include <SDL.h>

#include "config/config.h"
#include "display/display.h"
#include "display/picture.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
constexpr int labelColumn = 0;
constexpr int indicatorColumn = 3;
constexpr int firstRow = 21;
constexpr int white = 16777215;  // drawn as 65535
constexpr int black = 0;
constexpr int green = 2016;

// The picture is loaded afresh and drawn whole before the keys are drawn over it; the next flush shows it.
void showBackgroundAgain(const Config& config, Display& display) {
    Surfaces& surfaces = display.surfaces;
    if (config.background && !config.background->empty()) {
        if (surfaces.backgroundSurface) SDL_FreeSurface(surfaces.backgroundSurface);
        surfaces.backgroundSurface = loadOpaquePicture(surfaces, *config.background, config.defaultBgColour);
    }
    if (!surfaces.screenSurface) return;
    if (surfaces.backgroundSurface) {
        SDL_Rect origin = {0, 0, 0, 0};
        SDL_UpperBlit(surfaces.backgroundSurface, nullptr, surfaces.screenSurface, &origin);
    }
    markDisplayDamaged(display, SDL_Rect{0, 0, 320, 240});
}
}  // namespace

void buildModifierSection(OnScreenKeys& onScreen, const Config& config, Display& display) {
    if (!onScreen.keyboard) return;
    showBackgroundAgain(config, display);
    // With latchkeys the labels are keys of the joystick too: the selection moves up and down them.
    auto* section = config.latchKeys ? new KeySection(3, 1, true) : new KeySection(3, 2, false);
    const char* const labels[3] = {"SHF", "CTR", "ALT"};
    for (int row = 0; row < 3; ++row) {
        section->placeKey(new KeyButton(display, firstRow + row, labelColumn, KeyLabels("", labels[row]),
                                        white, black),
                          row, 0);
    }
    KeyButton** indicators[3] = {&onScreen.shiftKey, &onScreen.ctrlKey, &onScreen.altKey};
    for (int row = 0; row < 3; ++row) {
        *indicators[row] = new KeyButton(display, firstRow + row, indicatorColumn, KeyLabels("", " "), black,
                                         green);
        section->placeKey(*indicators[row], row, 1);
    }
    onScreen.keyboard->setSection(0, section);
}
