// A key's six strings, its label drawn plain or highlighted, and its colours.
#include "vkeyboard/key_button.h"

#include <climits>

#include "vkeyboard/key_glyph.h"

// Keeps a key's strings, cell position and colours, and paints its label one glyph per text cell
// through drawKeyGlyph. Drawing is immediate, and a colour change repaints the key at once.
KeyLabels::KeyLabels(const std::string& sent, const std::string& drawn, const std::string& shiftSent,
                     const std::string& shiftDrawn, const std::string& ctrlSent, const std::string& ctrlDrawn)
    : value(sent),
      label(drawn),
      shiftValue(shiftSent),
      shiftLabel(shiftDrawn),
      ctrlValue(ctrlSent),
      ctrlLabel(ctrlDrawn) {}

KeyLabels::KeyLabels(const std::string& sent, const std::string& drawn)
    : KeyLabels(sent, drawn, sent, drawn, sent, drawn) {}

KeyButton::KeyButton(Display& shownOn, int row, int column, const KeyLabels& strings, int back, int fore)
    : display(&shownOn), labels(strings), textRow(row), textColumn(column), backColour(back), foreColour(fore) {}

void KeyButton::draw(bool highlighted) {
    const size_t length = labels.label.size();
    // Keeps textColumn + i within int, since the column may be any number from the layout. At
    // INT_MAX only i = 0 passes, and the loop ends before i = 1 would overflow.
    for (size_t i = 0; i < length && textColumn <= INT_MAX - static_cast<long long>(i); ++i) {
        drawKeyGlyph(*display, textRow, textColumn + static_cast<int>(i),
                     static_cast<unsigned char>(labels.label[i]), backColour, foreColour, highlighted);
    }
}

void KeyButton::drawPlain() { draw(false); }

void KeyButton::drawHighlighted() { draw(true); }

// Both colour setters repaint plain, so a highlighted key loses its highlight until it is drawn
// highlighted again.
void KeyButton::setForeColour(int colour) {
    foreColour = colour;
    drawPlain();
}

void KeyButton::setBackColour(int colour) {
    backColour = colour;
    drawPlain();
}

std::string KeyButton::value() const { return labels.value; }

std::string KeyButton::shiftValue() const { return labels.shiftValue; }

std::string KeyButton::ctrlValue() const { return labels.ctrlValue; }
