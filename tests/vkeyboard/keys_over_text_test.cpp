// A key drawn inside the text area stays on top of the text drawn before it, whenever the frame's
// changes are composed, and of the cursor bar.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "basic/output_interpreter.h"
#include "display/surfaces.h"
#include "keyboard_checks.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"

namespace {

struct KeyOverText {
    const char* name;
    int termSize;
    const char* output;  // drawn first, in the same frame
    int textRow, textColumn;
    const char* label;
    bool highlighted;
};

const KeyOverText cases[] = {
    // The 4x6 text area reaches pixel row 203: its last row lies under the top of keyboard row 20.
    {"last text row under a key", 2, "\033[34;1Hwxyzwxyzwxyz", 20, 0, "Key", false},
    {"cursor bar under a key", 2, "\033[34;1Hab\033[34;2H", 20, 0, "K", true},
    {"scroll under a key", 1, "\033[20;1Hscrolled\n", 10, 5, "Mid", true},
    {"key amid text", 1, "\033[5;1Hhello world\033[5;3H", 4, 2, "K", false},
};

void PrintTo(const KeyOverText& setup, std::ostream* out) { *out << setup.name; }

class KeysOverText : public testing::TestWithParam<KeyOverText> {};

bool insideRect(const SDL_Rect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

TEST_P(KeysOverText, StayOnTopOfTheTextAndTheBarDrawnBeforeThem) {
    const KeyOverText& setup = GetParam();
    setUpKeyboardTest("[GENERAL]\nvkeyboard=true\nterm_size=" + std::to_string(setup.termSize) + "\n");
    flushDisplay(testDisplay());
    const std::string output = setup.output;
    shownBasic().interpret(term(), output.data(), output.size());
    KeyButton key(testDisplay(), setup.textRow, setup.textColumn, KeyLabels("", setup.label), 0x0010, 0xFFE0);
    key.draw(setup.highlighted);
    flushDisplay(testDisplay());
    EXPECT_TRUE(setup.highlighted ? drawnHighlighted(key) : drawnPlain(key));

    // Everything else of the text area shows the layer (no picture, the colour key black), bar aside.
    const SDL_Rect keyCells{static_cast<Sint16>(setup.textColumn * 6), static_cast<Sint16>(setup.textRow * 10),
                            static_cast<Uint16>(6 * std::string(setup.label).size()), 10};
    ASSERT_GE(testDisplay().cursorBar.shownAt, 0);
    const int barAt = testDisplay().cursorBar.shownAt;
    const CellGeometry& cells = cellGeometry();
    const SDL_Rect bar{static_cast<Sint16>(barAt % cells.columns * cells.charWidth),
                       static_cast<Sint16>((barAt / cells.columns + 1) * cells.charHeight - 1),
                       static_cast<Uint16>(cellGeometry().charWidth), 1};
    for (int y = 0; y < cellGeometry().textAreaHeight; ++y)
        for (int x = 0; x < 320; ++x)
            if (!insideRect(keyCells, x, y) && !insideRect(bar, x, y)) {
                ASSERT_EQ(screenPixel(x, y), layerPixel(x, y)) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Table, KeysOverText, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<KeyOverText>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
