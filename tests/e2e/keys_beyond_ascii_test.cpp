// Letters beyond ASCII typed through the X server reach the shell: in UTF-8 with the console emulation,
// as the basic translation has them without it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "x_server.h"
#include "zarnak_session.h"

namespace {

const std::string promptRow = shellPrompt().substr(0, 1);

struct TypedCase {
    const char* name;
    const char* general;
    const char* bytes;  // od's hexadecimal of the line typed
};

const TypedCase typedCases[] = {
    {"ConsoleSendsUtf8", "emulation=linux\n", " 61 c3 a9 e2 82 ac d0 b6 0a"},
    // The key symbol's byte: é's Latin-1 one; SDL gives ж the low byte of its X keysym, 0xD6; € none.
    {"BasicSendsKeySymbolBytes", "", " 61 e9 d6 0a"},
};

class KeysBeyondAscii : public testing::TestWithParam<TypedCase> {};

TEST_P(KeysBeyondAscii, odShowsTheBytesTyped) {
    const TypedCase& c = GetParam();
    ZarnakSession session;
    session.writeFile("zarnak.ini", std::string("[GENERAL]\nvkeyboard=false\n") + c.general);
    ASSERT_TRUE(bindKeysyms(session.display(), {XK_eacute, XK_EuroSign, XK_Cyrillic_zhe}));
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    session.type("od -An -tx1");
    session.key("Return");
    session.type("a\xc3\xa9\xe2\x82\xac\xd0\xb6");
    session.key("Return");
    session.key("ctrl+d");
    EXPECT_TRUE(session.waitFor("od's line", [&](const ScreenText& s) {
        for (int row = 2; row < 4; ++row)
            if (s.row(row) == c.bytes) return true;
        return false;
    }));
}

INSTANTIATE_TEST_SUITE_P(Interpreters, KeysBeyondAscii, testing::ValuesIn(typedCases),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

}  // namespace
