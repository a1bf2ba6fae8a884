// libvterm set up and read back the one way the differential test uses it.
#include "vterm_oracle.h"

#include <stdexcept>

#include "expected_cell.h"

// The reply and property callbacks are registered before the hard reset, so the cursor visibility
// that the reset reports already reaches noteProperty. libvterm keeps the pointers to callbacks
// and to this object, which is why callbacks is a member and copying is deleted.
VtermOracle::VtermOracle(int rows, int columns) {
    terminal = vterm_new(rows, columns);
    if (!terminal) throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(terminal, 1);
    vterm_output_set_callback(terminal, collectReply, this);
    screen = vterm_obtain_screen(terminal);
    callbacks.settermprop = noteProperty;
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, 0);
    vterm_screen_reset(screen, 1);
    // The console's palette and its bold: a bold foreground of 0-7 drawn in its bright twin.
    VTermState* state = vterm_obtain_state(terminal);
    // Only entries 0 to 15 are replaced. With the bold setting below, bold text in colour 1 takes
    // entry 9.
    for (int entry = 0; entry < 16; ++entry) {
        VTermColor colour;
        vterm_color_rgb(&colour, consolePaletteRgb[entry][0], consolePaletteRgb[entry][1], consolePaletteRgb[entry][2]);
        vterm_state_set_palette_color(state, entry, &colour);
    }
    vterm_state_set_bold_highbright(state, 1);
}

// Frees the screen and the state as well, as both belong to the terminal.
VtermOracle::~VtermOracle() { vterm_free(terminal); }

void VtermOracle::feed(const std::string& bytes) {
    if (!bytes.empty()) vterm_input_write(terminal, bytes.data(), bytes.size());
}

OracleCell VtermOracle::cell(int row, int column) const {
    VTermScreenCell raw;
    vterm_screen_get_cell(screen, VTermPos{row, column}, &raw);
    // The first code point alone stands for the cell; combining marks would follow it in chars.
    return OracleCell{raw.chars[0],
                      raw.attrs.bold != 0,
                      raw.attrs.underline != 0,
                      raw.attrs.blink != 0,
                      raw.attrs.reverse != 0,
                      raw.fg,
                      raw.bg};
}

int VtermOracle::cursorRow() const {
    VTermPos position;
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
    return position.row;
}

int VtermOracle::cursorColumn() const {
    VTermPos position;
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
    return position.col;
}

// The colour is taken by value because libvterm converts it in place, from a palette index or
// default to RGB.
void VtermOracle::toRgb(VTermColor colour, int& red, int& green, int& blue) const {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    red = colour.rgb.red;
    green = colour.rgb.green;
    blue = colour.rgb.blue;
}

// The bytes have a length and no terminating zero.
void VtermOracle::collectReply(const char* bytes, std::size_t length, void* self) {
    static_cast<VtermOracle*>(self)->sentReplies.append(bytes, length);
}

// Returning 1 reports every property as handled, though only the cursor's visibility is kept.
int VtermOracle::noteProperty(VTermProp property, VTermValue* value, void* self) {
    if (property == VTERM_PROP_CURSORVISIBLE) static_cast<VtermOracle*>(self)->visibleCursor = value->boolean;
    return 1;
}
