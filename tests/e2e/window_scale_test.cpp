// GENERAL scale on a desktop: the window that many times the screen, each pixel a square, and a touch in
// it taken at the screen pixel under it.
#include <gtest/gtest.h>

#include <string>

#include "zarnak_session.h"

namespace {

const std::string promptRow = shellPrompt().substr(0, 1);

struct ScaleCase {
    const char* name;
    const char* general;
    int scale;
    const char* geometry;  // xdotool's WIDTHxHEIGHT of the window
    int touchX, touchY;    // a window pixel
    const char* touched;   // the screen pixel it is taken as
};

const ScaleCase scaleCases[] = {
    {"Twice", "scale=2\n", 2, "640x480", 200, 100, "touchdown! at:x=100, y=50 \n"},
    {"Absent", "", 1, "320x240", 100, 50, "touchdown! at:x=100, y=50 \n"},
};

class WindowScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, sizesTheWindowDrawsSquaresAndScalesTouchesBack) {
    const ScaleCase& c = GetParam();
    ZarnakSession session;
    session.readAtScale(c.scale);
    session.writeFile("zarnak.ini", std::string("[GENERAL]\nvkeyboard=true\n") + c.general);
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt in squares", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("echo scaled");
    session.key("Return");
    EXPECT_TRUE(session.waitFor("the echo", [](const ScreenText& s) { return s.row(1) == "scaled"; }));
    EXPECT_EQ(session.windowSize(), c.geometry);
    session.touch(c.touchX, c.touchY);
    EXPECT_NE(session.standardOutput().find(c.touched), std::string::npos) << session.standardOutput();
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScale, testing::ValuesIn(scaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
