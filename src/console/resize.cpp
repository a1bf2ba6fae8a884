// The console's state after a change of size: what the console resets, what it keeps and clamps.
#include "console/resize.h"

#include <algorithm>

namespace {

// Stops every 8 columns from column from on; those before it are the shell's own.
void relayTabStops(ConsoleState& console, int from) {
    for (int column = std::max(from, 0); column < maxTabColumns; ++column)
        console.tabStops[column] = column % 8 == 0;
}

}  // namespace

void resizeConsoleScreen(ConsoleInterpreter& c, Terminal& t, Geometry geometry) {
    if (geometry.columns == t.columns() && geometry.rows == t.rows()) return;
    const int oldColumns = t.columns();
    ConsoleState& console = c.state;
    console.pendingWrap = t.resize(geometry, PendingWrap{console.pendingWrap, console.autoWrap});
    console.regionTop = 0;
    console.regionBottom = geometry.rows - 1;
    relayTabStops(console, oldColumns);
    console.saved.row = std::min(console.saved.row, geometry.rows - 1);
    console.saved.column = std::min(console.saved.column, geometry.columns - 1);
}
