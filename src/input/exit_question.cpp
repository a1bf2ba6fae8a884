// The question before an exit that would end several shells, and its mark.
#include "input/exit_question.h"

#include "config/config.h"
#include "display/renderer.h"
#include "input/copy_mode.h"

namespace {

ExitQuestion question;

const char* markOf(ExitWay way) { return way == ExitWay::quit ? "quit? 9" : "exit? 4"; }

// The mark shares its place with copy mode's, which it covers while it asks.
void showMark(ExitWay way) { setModeMark(way == ExitWay::none ? (copyModeOn() ? "COPY" : "") : markOf(way)); }

}  // namespace

bool ExitQuestion::confirm(ExitWay way, unsigned nowMillis, int shells, const Config& config) {
    if (!config.confirmQuit || config.sessions <= 1 || shells <= 1) {
        withdraw();
        return true;
    }
    if (askedWay == way && nowMillis - askedAt < answerMillis) return true;
    askedWay = way;
    askedAt = nowMillis;
    showMark(way);
    return false;
}

void ExitQuestion::withdraw() {
    if (askedWay == ExitWay::none) return;
    askedWay = ExitWay::none;
    showMark(askedWay);
}

void ExitQuestion::expire(unsigned nowMillis) {
    if (askedWay != ExitWay::none && nowMillis - askedAt >= answerMillis) withdraw();
}

ExitQuestion& exitQuestion() { return question; }


