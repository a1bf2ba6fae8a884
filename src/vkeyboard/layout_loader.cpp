// The keyboard built from SECTIONS and the key-section and button sections it names.
#include "vkeyboard/layout_loader.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "config/config.h"
#include "config/config_file.h"
#include "display/display.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_escapes.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/modifier_section.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// Turns the configuration's text into a working keyboard in two stages. The first replaces the old
// keyboard, builds the modifier section and colours its indicator keys; the second fills slots
// with the configured sections and their buttons, then selects a section and settles which ones
// are visible. The second does nothing unless a keyboard exists. Numbers go through atoi, so text
// without a leading number counts as 0.
int number(const std::string& text) { return atoi(text.c_str()); }

void applyColour(const ConfigFile& file, const char* key, KeyButton* button, void (KeyButton::*apply)(int)) {
    if (auto value = file.getValue("COLORS", key); value && button) (button->*apply)(number(*value));
}

// Needs the indicator pointers that buildModifierSection sets; a null key or an absent colour is
// passed over. Each colour applied repaints its key.
void applyIndicatorColours(const OnScreenKeys& onScreen, const ConfigFile& file) {
    applyColour(file, "shiftbgcolor", onScreen.shiftKey, &KeyButton::setBackColour);
    applyColour(file, "shiftfgcolor", onScreen.shiftKey, &KeyButton::setForeColour);
    applyColour(file, "ctrlbgcolor", onScreen.ctrlKey, &KeyButton::setBackColour);
    applyColour(file, "ctrlfgcolor", onScreen.ctrlKey, &KeyButton::setForeColour);
    applyColour(file, "altbgcolor", onScreen.altKey, &KeyButton::setBackColour);
    applyColour(file, "altfgcolor", onScreen.altKey, &KeyButton::setForeColour);
}

// A button lacking any of its twelve keys is skipped.
void loadButton(const ConfigFile& file, const std::string& name, KeySection& section, Display& display) {
    static const char* const keys[12] = {"row",   "col",   "sectionrow", "sectioncol", "bgcolor",  "fgcolor",
                                         "value", "label", "shiftvalue", "shiftlabel", "ctrlvalue", "ctrllabel"};
    std::array<std::string, 12> values;
    for (size_t i = 0; i < values.size(); ++i) {
        std::optional<std::string> value = file.getValue(name, keys[i]);
        if (!value) return;
        values[i] = *value;
    }
    // Only the three sent values are decoded; labels are drawn as written, so a "#" in one stays a
    // "#".
    KeyLabels labels(decodeKeyEscapes(values[6]), values[7], decodeKeyEscapes(values[8]), values[9],
                     decodeKeyEscapes(values[10]), values[11]);
    auto* key = new KeyButton(display, number(values[0]), number(values[1]), labels, number(values[4]),
                              number(values[5]));
    // The section takes ownership here and draws the key at once, or deletes it when the cell lies
    // outside the grid.
    section.placeKey(key, number(values[2]), number(values[3]));
}

// A section lacking "sectionid", "rows" or "cols", or naming a slot outside 0 to 9, is skipped.
void loadSection(VirtualKeyboard& keyboard, const ConfigFile& file, const std::string& name, Display& display) {
    std::optional<std::string> id = file.getValue(name, "sectionid");
    std::optional<std::string> rows = file.getValue(name, "rows");
    std::optional<std::string> cols = file.getValue(name, "cols");
    if (!id || !rows || !cols) return;
    const int slot = number(*id);
    if (slot < 0 || slot >= VirtualKeyboard::slotCount) return;
    auto* section = new KeySection(number(*rows), number(*cols), true);  // the counts are clamped there
    if (auto buttons = file.getAllValues(name, "button")) {
        for (const std::string& button : *buttons) loadButton(file, button, *section, display);
    }
    // A section already in the slot is not deleted but kept by the keyboard until its destruction,
    // so the indicator pointers stay valid even when a layout fills slot 0.
    keyboard.setSection(slot, section);
    // "inplaceof": the section shows in another slot's place while it is current.
    const std::optional<std::string> place = file.getValue(name, "inplaceof");
    const int placeOf = place ? number(*place) : -1;
    // Anything but another valid slot becomes -1, meaning a place of its own: in slot 5, "4" gives
    // 4, while "5" or "12" gives -1.
    keyboard.inPlaceOf[slot] = placeOf >= 0 && placeOf < VirtualKeyboard::slotCount && placeOf != slot ? placeOf : -1;
}
}  // namespace

bool loadKeyboardLayoutFirstStage(OnScreenKeys& onScreen, const ConfigFile& file, const Config& config,
                                  Display& display) {
    std::optional<std::string> count = file.getValue("SECTIONS", "count");
    if (!count) return false;
    // Comes after the count check, so a configuration without "count" leaves the existing keyboard
    // untouched. It also nulls the indicator pointers, whose keys die with the old keyboard.
    onScreen.release();
    onScreen.keyboard = std::make_unique<VirtualKeyboard>(number(*count));  // clamped into 1 to 10 there
    buildModifierSection(onScreen, config, display);
    applyIndicatorColours(onScreen, file);
    return true;
}

void loadKeyboardLayoutSecondStage(OnScreenKeys& onScreen, const ConfigFile& file, Display& display) {
    if (!onScreen.keyboard) return;
    if (auto sections = file.getAllValues("SECTIONS", "section")) {
        for (const std::string& name : *sections) loadSection(*onScreen.keyboard, file, name, display);
    }
    // Must precede drawPlaces, which decides from the current slot what is shown. Loading painted
    // the keys of every section, so drawPlaces then erases the hidden ones and redraws those
    // sharing their places. With slot 2 empty, the current slot stays as it was.
    onScreen.keyboard->activateSection(2);
    onScreen.keyboard->drawPlaces();
}
