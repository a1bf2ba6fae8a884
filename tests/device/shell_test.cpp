// Typing through the kernel's keyboard into busybox ash, shown by the console emulation on the framebuffer.
#include <gtest/gtest.h>

#include "device_box.h"

namespace {

// Runs commands in the box's shell and judges them by the rows read back from the screen. SetUp
// brings the box to its first prompt before a test types anything; the test then enters a command
// and waits until one screen satisfies its whole predicate. The tests of vi and top also quit the
// program and wait for the prompt to return.
class DeviceShell : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps googletest from running the test's body, so no test types
        // into a box without a prompt.
        ASSERT_TRUE(box.booted());
        ASSERT_TRUE(box.waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); }, Milliseconds(30000)));
    }

    // The row of the last prompt on the screen.
    int promptRow() const {
        int row = box.lastScreen().rowCount() - 1;
        while (row > 0 && box.lastScreen().row(row).rfind(boxPrompt, 0) != 0) --row;
        return row;
    }

    DeviceBox box;
};

TEST_F(DeviceShell, echoAnswersAndALineLongerThanTheScreenWraps) {
    box.enter("echo hi");
    ASSERT_TRUE(box.waitFor("the answer and the next prompt", [](const ScreenText& s) {
        return promptReady(s) && s.rowShowing(boxPrompt + "echo hi") && s.rowShowing("hi");
    }));

    // 60 characters on a 53-column line: the line editor and the console's pending wrap carry it on.
    const std::string word = "0123456789abcdefghijklmnopqrstuvwxyz012345678";
    box.enter("echo " + word);
    ASSERT_TRUE(box.waitFor("the long line wrapped, its answer and the next prompt", [&](const ScreenText& s) {
        // The first 53 characters fill one row, the other 7, "2345678", stand alone on the next,
        // and the 45-character answer fits the row after that. The check of first must stay in
        // front, as the rows below are counted from it.
        std::optional<int> first = s.rowShowing((boxPrompt + "echo " + word).substr(0, 53));
        return first && s.row(*first + 1) == (boxPrompt + "echo " + word).substr(53) && s.row(*first + 2) == word &&
               promptReady(s);
    }));
}

// The dynamic zarnak's box holds the loader and libraries in the sysroot's folders; the static zarnak's none.
TEST_F(DeviceShell, theRootHoldsLibraryFoldersOnlyForTheDynamicBuild) {
    const std::string folders = staticBox() ? "bin box dev init proc root sys tmp zarnak"
                                            : "bin box dev init lib proc root sys tmp usr zarnak";
    // The unquoted $(...) turns ls's lines into words that echo joins with single spaces; the
    // longer list is 49 characters and still fits one row.
    box.enter("echo $(ls /)");
    ASSERT_TRUE(box.waitFor("the root's folders: " + folders, [&](const ScreenText& s) {
        return promptReady(s) && s.rowShowing(boxPrompt + "echo $(ls /)") && s.rowShowing(folders);
    }));
}

TEST_F(DeviceShell, busyboxViOpensAndQuits) {
    box.enter("busybox vi notes.txt");
    ASSERT_TRUE(box.waitFor("vi's empty file: tildes down to its status line", [](const ScreenText& s) {
        // Row 0 is the empty file's only line, so the tildes run from row 1 to 18, above the
        // status line in row 19.
        for (int r = 1; r < 19; ++r)
            if (s.row(r) != "~") return false;
        return s.row(19).find("notes.txt") != std::string::npos;
    }));
    box.type(":q");
    box.keys({"ret"});
    ASSERT_TRUE(box.waitFor("the prompt after vi", [](const ScreenText& s) { return promptReady(s); }));
}

TEST_F(DeviceShell, busyboxTopDrawsItsSummaryAndProcessTable) {
    box.enter("busybox top");
    ASSERT_TRUE(box.waitFor("top's summary and process table", [](const ScreenText& s) {
        auto starts = [&](int row, const std::string& text) { return s.row(row).rfind(text, 0) == 0; };
        if (!starts(0, "Mem: ") || !starts(1, "CPU: ") || !starts(2, "Load average: ")) return false;
        // The header is looked for below the three summary rows. If it is not drawn yet, header
        // ends at 20, the loop after it has no rows to search, and the wait goes on.
        int header = 3;
        while (header < 20 && (s.row(header).find("PID") == std::string::npos ||
                               s.row(header).find("COMMAND") == std::string::npos))
            ++header;
        for (int r = header + 1; r < 20; ++r)
            if (s.row(r).find("busybox top") != std::string::npos) return true; // top's own row
        return false;
    }));
    box.type("q");
    ASSERT_TRUE(box.waitFor("the prompt after top", [](const ScreenText& s) { return promptReady(s); }));
}

} // namespace
