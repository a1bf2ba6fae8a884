// A switch of session: what the user sees of it.
#include "app/session_switch.h"

#include <string>

#include "input/copy_mode.h"

namespace {

constexpr long long markMicros = 1000000;

long long microsOf(const timespec& time) { return time.tv_sec * 1000000LL + time.tv_nsec / 1000; }

void markShown(Sessions& sessions, const timespec& now, Display& display) {
    // The index counts from 0 and the mark from 1: index 1 of 4 sessions reads "2/4".
    setCornerMark(display, std::to_string(sessions.shownIndex() + 1) + "/" + std::to_string(sessions.count()));
    // A further switch overwrites the deadline, so the mark stays a full second after the last
    // one.
    sessions.markUntilMicros = microsOf(now) + markMicros;
}

}  // namespace

void showSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode, const Config& config,
                 Display& display) {
    // Checked first, so a refused request leaves copy mode and the mark as they are.
    if (!sessions.canShow(index)) return;
    leaveCopyMode(copyMode, display);
    sessions.show(index, config, display);
    markShown(sessions, now, display);
}

void stepSession(Sessions& sessions, int step, const timespec& now, CopyMode& copyMode, const Config& config,
                 Display& display) {
    const int count = sessions.count();
    // The remainder keeps the sign in C++, hence the added count: from 0 of 4, step -1 gives -1,
    // then 3.
    showSession(sessions, ((sessions.shownIndex() + step) % count + count) % count, now, copyMode, config, display);
}

void sessionsTick(Sessions& sessions, const timespec& now, Display& display) {
    // Zero means no mark is up, so the corner is cleared once per mark.
    if (sessions.markUntilMicros == 0 || microsOf(now) < sessions.markUntilMicros) return;
    sessions.markUntilMicros = 0;
    setCornerMark(display, "");
}

bool closeSession(Sessions& sessions, int index, const timespec& now, CopyMode& copyMode, Display& display) {
    // Noted before the close, which can change the shown index.
    const bool shown = index == sessions.shownIndex();
    // Nothing has been changed yet when this returns false; the main loop then exits.
    if (sessions.nextOpen(index) < 0) return false;
    if (shown) leaveCopyMode(copyMode, display);
    sessions.close(index, display);
    if (shown) markShown(sessions, now, display);
    return true;
}
