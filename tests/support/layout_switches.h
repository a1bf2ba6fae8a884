// The four layouts a terminal takes (the 6x10 and the 4x6 font, with and without the keyboard's rows)
// and the switches of font between them, for tests of a terminal taking a new size.
#pragma once

#include <ostream>

#include "terminal/terminal.h"

const Geometry keyboard6x10{53, 20};
const Geometry keyboard4x6{80, 34};
const Geometry full6x10{53, 24};
const Geometry full4x6{80, 40};

struct Switch {
    const char* name;
    Geometry from;
    Geometry to;
};

inline std::ostream& operator<<(std::ostream& out, const Switch& s) { return out << s.name; }

const Switch layoutSwitches[] = {
    {"Keyboard6x10To4x6", keyboard6x10, keyboard4x6},
    {"Keyboard4x6To6x10", keyboard4x6, keyboard6x10},
    {"Full6x10To4x6", full6x10, full4x6},
    {"Full4x6To6x10", full4x6, full6x10},
};
