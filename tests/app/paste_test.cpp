// A paste of a full clipboard through the main loop into a pseudo-terminal that fills up: it waits,
// and every byte arrives in order.
#include "config/config.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "sessions/shell_output.h"
#include "display/renderer.h"
#include "input/clipboard.h"
#include "support/raw_pty_loop.h"

namespace {

class PasteOnPty : public RawPtyLoop {
protected:
    std::string configText() const override {
        return "[GENERAL]\ncopypaste=true\nscrollback=2000\nvkeyboard=false\n";
    }
    void TearDown() override {
        clearClipboard(deviceInput.clipboard);
        RawPtyLoop::TearDown();
    }
};

TEST_F(PasteOnPty, aFullClipboardWaitsForTheFullPtyAndArrivesWhole) {
    // 1800 rows of 40 characters: more than the clipboard holds.
    std::string lines;
    for (int i = 0; i < 1800; ++i) lines += std::string(35, static_cast<char>('a' + i % 26)) + std::to_string(10000 + i) + "\r\n";
    interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(lines.data()), lines.size());
    Terminal& t = term();
    const long long oldest = t.history.rowsEver() - t.history.rowCount();
    copySelection(deviceInput.clipboard, &t,
                  Selection{TextPoint{oldest, 0}, TextPoint{t.history.rowsEver() + t.rows() - 1, t.columns() - 1}},
                  testDisplay());
    ASSERT_GT(deviceInput.clipboard.text.size(), 60000u);
    std::string expected = deviceInput.clipboard.text;
    for (char& byte : expected)
        if (byte == '\n') byte = '\r';

    askToPaste(deviceInput.clipboard);
    state.lastTick = timespec{};  // the tick is due: it takes the paste
    mainLoopPass(state);
    // The slave reads nothing yet, so the pty fills and the rest waits in the queue.
    for (int pass = 0; pass < 20; ++pass) mainLoopPass(state);
    ASSERT_FALSE(shownQueue().empty()) << "the pty took the whole paste: nothing was held back";
    std::string received;
    for (int pass = 0; pass < 2000 && !shownQueue().empty(); ++pass) {
        received += drainSlave(slave);
        mainLoopPass(state);
    }
    received += drainSlave(slave);
    EXPECT_TRUE(shownQueue().empty());
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the bytes arrived out of order or changed";
}

}  // namespace
