// Button 9 and fn+4 end every shell at once. With GENERAL "confirmquit", "sessions" above 1 and more than
// one shell running they ask first, with a mark in the top right cells ("quit? 9", "exit? 4"): the same press again
// within two seconds does it; any other press, or the two seconds running out, takes the question back.
#pragma once

struct Config;
struct CopyMode;
struct Display;

enum class ExitWay { none, quit, launcher };

class ExitQuestion {
public:
    static constexpr unsigned answerMillis = 2000;

    // A press of way at nowMillis with shells running: true when it is to be done now (nothing needs
    // asking, or it answers the question), false when it asked.
    // The mark shows on display and gives its place back to copy mode's when that is on.
    bool confirm(ExitWay way, unsigned nowMillis, int shells, const CopyMode& copyMode, const Config& config,
                 Display& display);
    void withdraw(const CopyMode& copyMode, Display& display);
    // The question goes once its time is over.
    void expire(unsigned nowMillis, const CopyMode& copyMode, Display& display);
    ExitWay asked() const { return askedWay; }

private:
    ExitWay askedWay = ExitWay::none;  // the way the mark asks about
    unsigned askedAt = 0;              // when, in SDL's milliseconds
};

