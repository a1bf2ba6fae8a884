// The keyboard: ten slots of sections, the current one, and the fixed touch map.
#pragma once

#include <string>
#include <vector>

class KeyButton;
class KeySection;

class VirtualKeyboard {
public:
    static constexpr int slotCount = 10;

    explicit VirtualKeyboard(int count);

    void setSection(int index, KeySection* section);
    KeySection* currentSection() const;
    void activateSection(int index);
    void clearSectionSelection(int index);
    void nextSection();
    void previousSection();
    bool touchAt(int column, int row);  // true when the touch selected a key
    std::string selectedValue() const;
    std::string selectedShiftValue() const;
    std::string selectedCtrlValue() const;
    void destroySections();

    KeySection* sections[slotCount] = {};  // owned sections; a slot may be empty
    std::vector<KeySection*> displacedSections;  // kept alive: their keys may still be referenced
    int count;                             // slots that the section switches cycle through
    int current = 0;                       // index of the current slot

private:
    void switchTo(int index);  // clears the current section's selection, then activates the slot
};

extern VirtualKeyboard* keyboard;  // absent when no on-screen keyboard was built
extern KeyButton* shiftKey;        // indicator keys of the modifier section, or absent
extern KeyButton* ctrlKey;
extern KeyButton* altKey;
