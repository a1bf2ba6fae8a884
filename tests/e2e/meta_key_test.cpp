// Alt through the X server as `cat -v` reads it: the console emulation's Meta sends ESC before the key's bytes
// whatever usbkeyboard says; the basic interpreter keeps its Alt as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
const std::string promptRow = prompt.substr(0, 1);

struct MetaCase {
    const char* name;
    std::string general;            // lines of GENERAL
    std::vector<std::string> keys;  // xdotool key names, typed after "cat -v"
    std::string shown;              // what cat -v prints for them
};

const MetaCase metaCases[] = {
    {"ConsoleAuto", "emulation=linux\nusbkeyboard=auto\n", {"alt+x", "alt+b", "Alt_R+f", "alt+Up", "alt+Home"},
     "^[x^[b^[f^[^[[A^[^[[1~"},
    {"ConsoleLatches", "emulation=linux\nusbkeyboard=latches\n", {"alt+x", "alt+b", "Alt_R+f", "alt+Up", "alt+Home"},
     "^[x^[b^[f^[^[[A^[^[[1~"},
    {"BasicAuto", "usbkeyboard=auto\n", {"alt+x", "alt+b", "alt+Up"}, "xb^[[A"},
    {"BasicLatches", "usbkeyboard=latches\n", {"alt+x", "alt+b", "alt+Up"}, "M-xM-b^[[A"},
};

class MetaKeys : public testing::TestWithParam<MetaCase> {};

TEST_P(MetaKeys, CatShowsWhatAltSends) {
    const MetaCase& c = GetParam();
    ZarnakSession session;
    session.writeFile("zarnak.ini", "[GENERAL]\nvkeyboard=false\n" + c.general);
    ASSERT_TRUE(session.start({"zarnak.ini"}));
    ASSERT_TRUE(session.waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("cat -v");
    session.key("Return");
    for (const std::string& key : c.keys) session.key(key);
    session.key("Return");
    EXPECT_TRUE(session.waitFor("cat's line on row 2", [&](const ScreenText& s) { return s.row(2) == c.shown; }));
    session.key("ctrl+d");
    EXPECT_TRUE(session.waitFor("the prompt after cat", [](const ScreenText& s) { return s.row(3) == promptRow; }));
}

INSTANTIATE_TEST_SUITE_P(Configurations, MetaKeys, testing::ValuesIn(metaCases),
                         [](const testing::TestParamInfo<MetaCase>& info) { return std::string(info.param.name); });

}  // namespace
