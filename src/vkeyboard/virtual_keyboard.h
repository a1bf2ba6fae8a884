// The keyboard: ten slots of sections, the current one, and the fixed touch map.
#pragma once

#include <memory>
#include <string>
#include <vector>

class KeyButton;
class KeySection;

class VirtualKeyboard {
public:
    static constexpr int slotCount = 10;

    explicit VirtualKeyboard(int count);
    ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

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
    // Whether slot index's keys show: a section in another's place (inPlaceOf) only while it is current,
    // and the one whose place it takes only while it is not.
    bool isShown(int index) const;
    // The sections that share a place drawn as isShown says: the hidden ones' labels erased, then the shown
    // ones' keys drawn, the selected key highlighted.
    void drawPlaces();

    KeySection* sections[slotCount] = {};  // owned sections; a slot may be empty
    std::vector<KeySection*> displacedSections;  // kept alive: their keys may still be referenced
    int count;                             // slots that the section switches cycle through
    int current = 0;                       // index of the current slot
    int inPlaceOf[slotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // -1, or the slot whose place on
                                                                         // the display the section takes

private:
    void switchTo(int index);  // clears the current section's selection, then activates the slot
    bool sharesAPlace(int index) const;
};

// The device's on-screen keyboard, one for every session: made at start-up when the layout has SECTIONS
// "count", and passed by reference to whatever draws, touches or reads it.
struct OnScreenKeys {
    std::unique_ptr<VirtualKeyboard> keyboard;  // absent when no on-screen keyboard was built
    KeyButton* shiftKey = nullptr;              // indicator keys of the modifier section, or absent
    KeyButton* ctrlKey = nullptr;
    KeyButton* altKey = nullptr;

    // The keyboard, its sections and their keys gone, as before any layout was loaded.
    void release();
};
