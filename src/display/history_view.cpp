// The history view: the rows it shows are kept as the number of its top row among all rows that ever
// entered the history, so output that pushes more rows in leaves the view on the same rows.
#include "display/history_view.h"

#include <algorithm>
#include <string>

#include "app/settings.h"
#include "display/cell_record.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/glyph.h"
#include "display/history.h"

namespace {

bool back = false;          // the view is off the live screen
long long viewTop = 0;      // the number of the history row at the view's top (historyRowsEver() counts)
bool layerShowsView = false; // the layer holds the view's pixels, not the live screen's

// The view's place for rowsBack rows of history shown, clamped to those kept; 0 is the live screen.
void placeView(long long rowsBack) {
    const long long kept = std::clamp<long long>(rowsBack, 0, historyRowCount());
    if (!back && kept == 0) return;
    const bool wasBack = back;
    back = kept > 0;
    viewTop = historyRowsEver() - kept;
    if (back && !wasBack) hideCursorBar();
    markTextAreaDamaged();
}

void drawMarker(int rowsBack) {
    const std::string text = "-" + std::to_string(rowsBack);
    const int length = std::min<int>(static_cast<int>(text.size()), columns);
    GlyphStyle reverse{};
    reverse.reverse = true;
    drawUnrecordedGlyphs(0, columns - length, reinterpret_cast<const unsigned char*>(text.data()), length,
                         defaultBgColor, defaultFgColor, reverse);
}

}  // namespace

int viewRowsBack() {
    if (!back) return 0;
    // Rows dropped at the limit take the view along to the oldest one kept.
    const long long rowsBack = std::min<long long>(historyRowsEver() - viewTop, historyRowCount());
    return static_cast<int>(std::max<long long>(rowsBack, 0));
}

void moveViewBack(int count) { placeView(static_cast<long long>(viewRowsBack()) + count); }

void moveViewForward(int count) { placeView(static_cast<long long>(viewRowsBack()) - count); }

void moveViewToOldest() { placeView(historyRowCount()); }

void moveViewToLive() { placeView(0); }

void drawHistoryView() {
    const int rowsBack = viewRowsBack();
    if (rowsBack == 0) {
        back = false;
        if (!layerShowsView) return;
        layerShowsView = false;
        redrawRecordedScreen();
        markTextAreaDamaged();
        // The composition covers the bar: shown afresh, the flush draws it over the live screen.
        hideCursorBar();
        showCursorBar();
        return;
    }
    for (int r = 0; r < rows; ++r) {
        const unsigned char* block = r < rowsBack ? historyRow(rowsBack - r) : recordedRow(r - rowsBack);
        if (block) drawRecordedRow(block, r);
    }
    drawMarker(rowsBack);
    layerShowsView = true;
    markTextAreaDamaged();
}
