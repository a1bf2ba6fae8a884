// The question before an exit that would end several shells, and its mark.
#include "input/exit_question.h"

#include "config/config.h"
#include "display/display.h"
#include "input/copy_mode.h"

namespace {


const char* markOf(ExitWay way) { return way == ExitWay::quit ? "quit? 9" : "exit? 4"; }

// The mark shares its place with copy mode's, which it covers while it asks.
void showMark(ExitWay way, const CopyMode& copyMode, Display& display) {
    setModeMark(display, way == ExitWay::none ? (copyModeOn(copyMode) ? "COPY" : "") : markOf(way));
}

}  // namespace

bool ExitQuestion::confirm(ExitWay way, unsigned nowMillis, int shells, const CopyMode& copyMode,
                           const Config& config, Display& display) {
    if (!config.confirmQuit || config.sessions <= 1 || shells <= 1) {
        withdraw(copyMode, display);
        return true;
    }
    if (askedWay == way && nowMillis - askedAt < answerMillis) return true;
    askedWay = way;
    askedAt = nowMillis;
    showMark(way, copyMode, display);
    return false;
}

void ExitQuestion::withdraw(const CopyMode& copyMode, Display& display) {
    if (askedWay == ExitWay::none) return;
    askedWay = ExitWay::none;
    showMark(askedWay, copyMode, display);
}

void ExitQuestion::expire(unsigned nowMillis, const CopyMode& copyMode, Display& display) {
    if (askedWay != ExitWay::none && nowMillis - askedAt >= answerMillis) withdraw(copyMode, display);
}


