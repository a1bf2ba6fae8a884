// The keyboard's ten slots, its current section and the switches between selectable sections.
#include "vkeyboard/virtual_keyboard.h"

#include <algorithm>

#include "vkeyboard/key_section.h"

VirtualKeyboard::VirtualKeyboard(int slotsCycled) : count(std::clamp(slotsCycled, 1, slotCount)) {}

VirtualKeyboard::~VirtualKeyboard() { destroySections(); }

void VirtualKeyboard::setSection(int index, KeySection* section) {
    if (index < 0 || index >= slotCount) return;
    KeySection* old = sections[index];
    if (old && old != section) displacedSections.push_back(old);
    sections[index] = section;
}

KeySection* VirtualKeyboard::currentSection() const {
    return current >= 0 && current < slotCount ? sections[current] : nullptr;
}

void VirtualKeyboard::activateSection(int index) {
    if (index < 0 || index >= slotCount || !sections[index]) return;
    sections[index]->select(0, 0);
    current = index;
}

void VirtualKeyboard::clearSectionSelection(int index) {
    if (index >= 0 && index < slotCount && sections[index]) sections[index]->clearSelection();
}

namespace {
bool isSelectableSlot(const VirtualKeyboard& keyboard, int index) {
    return keyboard.sections[index] && keyboard.sections[index]->isSelectable();
}
}  // namespace

// Both switches find the new slot first: a search that finds nothing leaves current and its selection as
// they were. Stepping down from a slot at or beyond count (reached by touch) passes every slot below it
// before the wrap-around, so that search takes current steps; any other needs at most count.
void VirtualKeyboard::nextSection() {
    int slot = current;
    for (int step = 0; step < count; ++step) {
        slot = (slot + 1) % count;
        if (isSelectableSlot(*this, slot)) return switchTo(slot);
    }
}

void VirtualKeyboard::previousSection() {
    int slot = current;
    for (int step = 0; step < std::max(count, current); ++step) {
        slot = slot == 0 ? count - 1 : slot - 1;
        if (isSelectableSlot(*this, slot)) return switchTo(slot);
    }
}

void VirtualKeyboard::switchTo(int index) {
    const int previous = current;
    clearSectionSelection(current);
    activateSection(index);
    if (sharesAPlace(previous) || sharesAPlace(current)) drawPlaces();
}

std::string VirtualKeyboard::selectedValue() const {
    const KeySection* section = currentSection();
    return section ? section->selectedValue() : std::string();
}

std::string VirtualKeyboard::selectedShiftValue() const {
    const KeySection* section = currentSection();
    return section ? section->selectedShiftValue() : std::string();
}

std::string VirtualKeyboard::selectedCtrlValue() const {
    const KeySection* section = currentSection();
    return section ? section->selectedCtrlValue() : std::string();
}

void VirtualKeyboard::destroySections() {
    // A section may be held twice (two slots, or displaced and stored again): delete each once.
    std::vector<KeySection*> owned(displacedSections);
    for (KeySection*& section : sections) {
        if (section) owned.push_back(section);
        section = nullptr;
    }
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (KeySection* section : owned) delete section;  // its destructor deletes its keys
    displacedSections.clear();
}

void OnScreenKeys::release() {
    keyboard.reset();
    shiftKey = ctrlKey = altKey = nullptr;
}
