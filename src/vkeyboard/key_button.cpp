// A key's six strings, its label drawn plain or highlighted, and its colours.
#include "vkeyboard/key_button.h"

#include <climits>

#include "vkeyboard/key_glyph.h"

KeyLabels::KeyLabels(const std::string& value, const std::string& label, const std::string& shiftValue,
                     const std::string& shiftLabel, const std::string& ctrlValue, const std::string& ctrlLabel)
    : value(value),
      label(label),
      shiftValue(shiftValue),
      shiftLabel(shiftLabel),
      ctrlValue(ctrlValue),
      ctrlLabel(ctrlLabel) {}

KeyLabels::KeyLabels(const std::string& value, const std::string& label)
    : KeyLabels(value, label, value, label, value, label) {}

KeyButton::KeyButton(SDL_Surface* surface, int textRow, int textColumn, const KeyLabels& labels, int backColor,
                     int foreColor)
    : surface(surface),
      labels(labels),
      textRow(textRow),
      textColumn(textColumn),
      backColor(backColor),
      foreColor(foreColor) {}

void KeyButton::draw(bool highlighted) {
    const size_t length = labels.label.size();
    for (size_t i = 0; i < length && textColumn <= INT_MAX - static_cast<long long>(i); ++i) {
        drawKeyGlyph(surface, textRow, textColumn + static_cast<int>(i),
                     static_cast<unsigned char>(labels.label[i]), backColor, foreColor, highlighted);
    }
}

void KeyButton::drawPlain() { draw(false); }

void KeyButton::drawHighlighted() { draw(true); }

void KeyButton::setForeColor(int color) {
    foreColor = color;
    drawPlain();
}

void KeyButton::setBackColor(int color) {
    backColor = color;
    drawPlain();
}

std::string KeyButton::value() const { return labels.value; }

std::string KeyButton::shiftValue() const { return labels.shiftValue; }

std::string KeyButton::ctrlValue() const { return labels.ctrlValue; }
