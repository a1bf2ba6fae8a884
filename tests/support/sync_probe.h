// The C library's sync() as the test programs see it: the program's calls still flush the file systems, and
// each first runs the probe a test sets, so the test sees what was drawn, and what still ran, at that moment.
#pragma once

#include <functional>

// The probe runs at every sync() of the process until it is replaced; an empty one runs nothing.
void onSync(std::function<void()> probe);
