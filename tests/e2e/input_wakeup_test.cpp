// By default (no GENERAL wake_on_input), a key reaches the shell before the next tick. The ticks are
// seen on zarnak's standard output: while the touch screen is held, every tick prints its touch before it takes
// the events. The shell appends its own line to the same output when it reads the key, so the order of
// the lines tells whether the key went to the shell before the tick after the press.
#include <gtest/gtest.h>

#include <thread>

#include "zarnak_session.h"

namespace {

const std::string promptRow = shellPrompt().substr(0, 1);
const std::string tickLine = "touchdown!";
const std::string shellLine = "read-by-shell";

std::size_t countOf(const std::string& text, const std::string& line, std::size_t end = std::string::npos) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos && at < end; at = text.find(line, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(InputWakeup, aKeyReachesTheShellBeforeTheNextTick) {
    ZarnakSession session;
    session.writeFile("zarnak.ini", "[GENERAL]\ntouchtype=false\n");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    // $PPID is zarnak; its standard output is a file opened for appending.
    session.type("while read x; do echo " + shellLine + " >>/proc/$PPID/fd/1; done");
    session.key("Return");

    // Held on the text area, where no key is: each tick prints the touch.
    std::thread finger([&] { session.touch(10, 10, Milliseconds(6000)); });
    bool before = false;
    for (int attempt = 0; attempt < 5 && !before; ++attempt) {
        const std::size_t ticksSeen = countOf(session.standardOutput(), tickLine);
        while (countOf(session.standardOutput(), tickLine) == ticksSeen)
            std::this_thread::sleep_for(Milliseconds(1));
        // A tick has just printed; the key comes well before the next one.
        const std::size_t ticksAtPress = ticksSeen + 1;
        session.key("Return");
        std::string output;
        const SteadyTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (countOf(output = session.standardOutput(), shellLine) <= static_cast<std::size_t>(attempt) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(Milliseconds(1));
        std::size_t shellAt = 0;
        for (int line = 0; line <= attempt; ++line) shellAt = output.find(shellLine, shellAt + (line ? 1 : 0));
        ASSERT_NE(shellAt, std::string::npos) << "the shell never read the key\n" << output;
        // With the key taken only at a tick, that tick's touch line comes first: the count is higher.
        before = countOf(output, tickLine, shellAt) <= ticksAtPress;
    }
    finger.join();
    EXPECT_TRUE(before) << "every key waited for a tick\n" << session.standardOutput();
}
