// One on-screen key: six strings, a label position in 6x10 text cells, two colours.
#pragma once

#include <SDL.h>
#include <string>

struct Display;

struct KeyLabels {
    KeyLabels(const std::string& value, const std::string& label, const std::string& shiftValue,
              const std::string& shiftLabel, const std::string& ctrlValue, const std::string& ctrlLabel);
    KeyLabels(const std::string& value, const std::string& label);

    std::string value;       // sent by a plain press
    std::string label;       // drawn on the key
    std::string shiftValue;  // sent while shift is active
    std::string shiftLabel;  // kept, never drawn
    std::string ctrlValue;   // sent while ctrl is active
    std::string ctrlLabel;   // kept, never drawn
};

class KeyButton {
public:
    KeyButton(Display& display, int textRow, int textColumn, const KeyLabels& labels, int backColour,
              int foreColour);

    void draw(bool highlighted);
    void drawPlain();
    void drawHighlighted();
    void setForeColour(int colour);
    void setBackColour(int colour);
    std::string value() const;
    std::string shiftValue() const;
    std::string ctrlValue() const;

    Display* display;      // whose screen the key draws on; not owned
    KeyLabels labels;      // the key's strings
    int textRow;           // text row of the label (pixel row textRow * 10)
    int textColumn;        // text column of its first character (pixel column textColumn * 6)
    int backColour;         // clear glyph bits, in plain drawing
    int foreColour;         // set glyph bits, in plain drawing
};
