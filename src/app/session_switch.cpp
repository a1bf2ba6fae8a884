// A switch of session: what the user sees of it.
#include "app/session_switch.h"

#include <string>

#include "display/renderer.h"
#include "input/copy_mode.h"

namespace {

constexpr long long markMicros = 1000000;

long long microsOf(const timespec& time) { return time.tv_sec * 1000000LL + time.tv_nsec / 1000; }

void markShown(Sessions& sessions, const timespec& now) {
    setCornerMark(std::to_string(sessions.shownIndex() + 1) + "/" + std::to_string(sessions.count()));
    sessions.markUntilMicros = microsOf(now) + markMicros;
}

// Copy mode ends on the screen it was entered on.
void leaveCopyModeOfShown(Sessions& sessions, CopyMode& copyMode) {
    if (Terminal* shown = sessions.shownTerminal()) leaveCopyMode(copyMode, *shown);
}

}  // namespace

void showSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode, const Config& config) {
    if (!sessions.canShow(index)) return;
    leaveCopyModeOfShown(sessions, copyMode);
    sessions.show(index, config);
    markShown(sessions, now);
}

void stepSession(Sessions& sessions, int step, const timespec& now, CopyMode& copyMode, const Config& config) {
    const int count = sessions.count();
    showSession(sessions, ((sessions.shownIndex() + step) % count + count) % count, now, copyMode, config);
}

void sessionsTick(Sessions& sessions, const timespec& now) {
    if (sessions.markUntilMicros == 0 || microsOf(now) < sessions.markUntilMicros) return;
    sessions.markUntilMicros = 0;
    setCornerMark("");
}

bool closeSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode) {
    const bool shown = index == sessions.shownIndex();
    if (sessions.nextOpen(index) < 0) return false;
    if (shown) leaveCopyModeOfShown(sessions, copyMode);
    sessions.close(index);
    if (shown) markShown(sessions, now);
    return true;
}
