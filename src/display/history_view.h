// The view of the history: how far back the screen shows, and the drawing of what it shows. While back
// the screen shows history rows above the live screen's top rows, a marker (-42) in the top right cells,
// and no cursor bar; the live screen goes on in the record and comes back when the view returns.
#pragma once

// Rows of history above the top of the screen; 0 when the live screen shows.
int viewRowsBack();
// The view moves count rows further back (towards the oldest kept row) or forward; clamped.
void moveViewBack(int count);
void moveViewForward(int count);
void moveViewToOldest();
void moveViewToLive();
// Before a flush: draws what the view shows into the layer, or the live screen back from its record
// when the view has just returned.
void drawHistoryView();
