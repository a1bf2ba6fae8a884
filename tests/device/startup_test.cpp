// Start-up on the device's path: SDL's framebuffer driver, the kernel's keyboard and the joystick, busybox ash.
#include <gtest/gtest.h>

#include <fstream>

#include "device_box.h"
#include "support/text_pattern.h"
#include "zarnak_session.h"

namespace {

const std::string prompt = "/zarnak # "; // busybox ash as root in zarnak's folder

// The keyboard rows as the shipped configuration's own comment draws them ("; row 21  SHF# ...").
std::vector<std::string> documentedKeyboardRows() {
    std::ifstream config(ZARNAK_SOURCE_DIR "/zarnak.ini");
    std::vector<std::string> rows;
    for (std::string line; std::getline(config, line);)
        if (auto drawn = findPattern(line, "^;   row 2[123]  (.*)$", 1)) rows.push_back(*drawn);
    return rows;
}

// The comment shows the indicator after SHF, CTR and ALT as '#'; switched off it is a blank cell.
std::string withIndicatorOff(std::string row) {
    if (row.size() > 3 && row[3] == '#') row[3] = ' ';
    return row;
}

TEST(DeviceStartUp, firstScreenShowsThePromptOverTheShippedKeyboardAndTheSlavesNameOnTheConsole) {
    DeviceBox box;
    ASSERT_TRUE(box.booted());
    std::vector<std::string> keyboard = documentedKeyboardRows();
    ASSERT_EQ(keyboard.size(), 3u) << "zarnak.ini no longer draws its keyboard rows in a comment";
    ASSERT_TRUE(box.waitForKeyCells("the prompt over the shipped keyboard", [&](const ScreenText& s) {
        for (int r = 0; r < 20; ++r)
            if (s.row(r) == prompt.substr(0, prompt.size() - 1) && s.cell(r, 10).cursorBar) return true;
        return false;
    }, Milliseconds(30000)));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(box.lastScreen().row(21 + r), withIndicatorOff(keyboard[r])) << box.lastScreen().dump();

    std::string log = box.serialLog();
    EXPECT_TRUE(findPattern(log, "(^|\n)/dev/pts/[0-9]+\r?\n")) << "no slave's name in:\n" << log;
    EXPECT_EQ(log.find("Unable to open Joystick 0"), std::string::npos) << "SDL found no joystick:\n" << log;
    EXPECT_TRUE(hasLine(log, "box: before zarnak, vt: tty1 text, keyboard unicode")) << log;
}

TEST(DeviceStartUp, withoutAFramebufferSdlsMessageAndStatus1AndTheConsoleUntouched) {
    BoxOptions options;
    options.gpu = false;
    DeviceBox box(options);
    ASSERT_TRUE(box.booted());
    std::optional<int> status = box.waitForEnd(Milliseconds(30000));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    std::string log = box.serialLog();
    EXPECT_TRUE(findPattern(log, "Unable to init SDL: [^\r\n]+")) << log;
    EXPECT_TRUE(hasLine(log, "box: after zarnak, vt: tty1 text, keyboard unicode")) << log;
}

} // namespace
