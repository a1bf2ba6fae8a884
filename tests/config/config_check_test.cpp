// What the check says of a configuration: unknown and misplaced keys, values start-up cannot use with what
// it takes instead, keyboard sections and keys it would skip; nothing for a file it takes as written.
#include "config/config_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_file.h"

namespace {

// Parses small configuration texts and compares the messages checkConfig returns with the expected
// list, word for word. A row goes from its text through ConfigFile::parse into the check, without
// touching the disk for the configuration itself. The last test loads the configuration in the
// source tree instead and expects no message at all.
struct CheckCase {
    const char* name;
    std::string file;
    // The order counts, and it need not be that of the file: CountsOutOfRange writes sessions
    // before scrollback but expects the scrollback message first. An empty list means that the
    // check stays silent.
    std::vector<std::string> said;
};

// A complete keyboard: SECTIONS names letters, whose button names a, so no section is left
// unnamed. The key has its position, colours and the three value and label pairs. A count of 3
// with one section listed draws no message.
const std::string oneKey =
    "[SECTIONS]\ncount=3\nsection=letters\n[letters]\nsectionid=2\nrows=1\ncols=1\nbutton=a\n"
    "[a]\nrow=21\ncol=0\nsectionrow=0\nsectioncol=0\nbgcolor=0\nfgcolor=65535\nvalue=a\nlabel=a\n"
    "shiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=^A\n";

// Words are compared exactly, so True and Linux are reported. A bad number falls back differently
// by section: scale=2x gives the default 1, while color3=12x keeps the leading digits, 12. In
// APlaceOfNoOtherSlot, own names its own slot 1 and far names 10, beyond 9; fine names slot 4,
// which no section there holds, and is still accepted. Two rows depend on the machine: /bin/sh has
// to be runnable, and /nonexistent/ash has to be absent, with the system's error text in English.
const CheckCase checkCases[] = {
    {"Empty", "", {}},
    {"EveryGeneralKeyWell",
     "[general]\nvkeyboard=false\nusbkeyboard=latches\nterm_size=2\nswitch_keys=true\ntouchtype=false\n"
     "emulation=linux\nscrollback=0\nwake_on_input=true\ncopypaste=true\nzoom=false\nsessions=6\n"
     "confirmquit=true\nlatchkeys=false\nscale=4\nshell=/bin/sh\n",
     {}},
    {"ColoursAndTheEnvironment",
     "[COLORS]\nbgcolor=0\ncolor15=65535\nshiftfgcolor=2016\n[ENVIRONMENT]\nanything=goes\nHOME=/tmp\n", {}},
    {"AKeyboardOfOneKey", oneKey, {}},
    {"SessionsNotANumber", "[GENERAL]\nsessions=abc\n", {"sessions=abc: not a number, 1 session"}},
    {"CountsOutOfRange", "[GENERAL]\nsessions=9\nscrollback=20000\n",
     {"scrollback=20000: more than 10000, 10000 rows", "sessions=9: more than 6, 6 sessions"}},
    {"CountsBelowRange", "[GENERAL]\nsessions=0\nscrollback=-5\n",
     {"scrollback=-5: below 0, no history", "sessions=0: below 1, 1 session"}},
    {"Scale", "[GENERAL]\nscale=8\n", {"scale=8: more than 4, scale 4"}},
    {"ScaleNotANumber", "[GENERAL]\nscale=2x\n", {"scale=2x: not a number, scale 1"}},
    {"Flags", "[GENERAL]\nvkeyboard=True\nzoom=yes\n",
     {"zoom=yes: neither true nor false, taken as false",
      "vkeyboard=True: neither true nor false, taken as false (absent it is true)"}},
    {"FontAndEmulation", "[GENERAL]\nterm_size=2x\nemulation=Linux\n",
     {"term_size=2x: neither 1 nor 2, the 4x6 font", "emulation=Linux: not linux, the basic interpreter"}},
    {"EmptyAndMissingShell", "[GENERAL]\nshell=\n", {"shell=: empty, /bin/ash"}},
    {"ShellThatCannotRun", "[GENERAL]\nshell=/nonexistent/ash\n",
     {"shell=/nonexistent/ash: cannot be run (No such file or directory), no shell would start"}},
    {"UnknownKeys", "[GENERAL]\nvkeybaord=true\nzoom =true\n",
     {"[GENERAL] vkeybaord: not a key zarnak knows",
      "[GENERAL] zoom : not a key zarnak knows (the space before \"=\" is part of it)"}},
    {"LayoutKeysOutOfPlace", "[GENERAL]\nlabel=x\n[COLORS]\nbutton=a\n",
     {"[GENERAL] label: a key of a key's section, out of place here, not read",
      "[COLORS] button: a key of a keyboard section, out of place here, not read"}},
    {"Colours", "[COLORS]\nbgcolor=red\nfgcolor=70000\ncolor3=12x\n",
     {"[COLORS] bgcolor=red: not a number, 0", "[COLORS] fgcolor=70000: not a colour from 0 to 65535",
      "[COLORS] color3=12x: not a number, 12"}},
    {"SectionsNothingNames", "before=header\n[extra]\nfoo=1\n",
     {"before=header: before any [SECTION] header, not read",
      "[extra]: no SECTIONS section, button or USBKEYBOARD key names it, not read"}},
    {"KeyboardSectionsSkipped",
     "[SECTIONS]\ncount=x\nsection=missing\nsection=half\nsection=far\n[half]\nsectionid=1\nbutton=nokey\n"
     "[far]\nsectionid=12\nrows=1\ncols=1\n",
     {"[SECTIONS] count=x: not a number, 0", "[SECTIONS] section=missing: no section [missing] with its keys, skipped",
      "[half]: no rows, the section is skipped", "[half]: no cols, the section is skipped",
      "[half] button=nokey: no section [nokey], no key",
      "[far] sectionid=12: not a slot from 0 to 9, the section is skipped"}},
    {"APlaceOfNoOtherSlot",
     "[SECTIONS]\ncount=3\nsection=own\nsection=far\nsection=fine\n[own]\nsectionid=1\nrows=1\ncols=1\ninplaceof=1\n"
     "[far]\nsectionid=2\nrows=1\ncols=1\ninplaceof=10\n[fine]\nsectionid=5\nrows=1\ncols=1\ninplaceof=4\n",
     {"[own] inplaceof=1: not another slot from 0 to 9, the section shows in its own place",
      "[far] inplaceof=10: not another slot from 0 to 9, the section shows in its own place"}},
    {"AKeyLackingItsLabel",
     "[SECTIONS]\ncount=3\nsection=s\n[s]\nsectionid=2\nrows=1\ncols=1\nbutton=k\n[k]\nrow=x\ncol=0\nsectionrow=0\n"
     "sectioncol=0\nbgcolor=0\nfgcolor=-1\nvalue=a\nshiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=^A\n",
     {"[k]: no label, the key is skipped", "[k] row=x: not a number, 0", "[k] fgcolor=-1: not a colour from 0 to 65535"}},
    // A character section named by USBKEYBOARD knows shiftvalue only.
    {"CharacterSections", "[USBKEYBOARD]\nkey=a\n[a]\nshiftvalue=A\nlabel=x\n",
     {"[a] label: a key of a key's section, out of place here, not read"}},
};

class ConfigCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ConfigCheck, SaysWhatStartUpWouldMakeOfTheFile) {
    const CheckCase& c = GetParam();
    ConfigFile file;
    file.parse(c.file);
    EXPECT_EQ(checkConfig(file), c.said);
}

// GoogleTest accepts only letters, digits and underscores in these names, and no two rows may
// share one.
INSTANTIATE_TEST_SUITE_P(Files, ConfigCheck, testing::ValuesIn(checkCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Registered as plain ConfigCheck, while the rows of the table run as Files/ConfigCheck, so a test
// filter for one does not select the other.
TEST(ConfigCheck, TheShippedConfigurationHasNothingToSay) {
    ConfigFile file;
    // The build has to define ZARNAK_SOURCE_DIR as a string literal, since it is joined to the
    // file name at compile time. The test stops if loading fails: an empty configuration draws no
    // messages either, as the Empty row shows, so the next check could pass without having read
    // the file.
    ASSERT_TRUE(file.load(ZARNAK_SOURCE_DIR "/zarnak.ini"));
    EXPECT_EQ(checkConfig(file), std::vector<std::string>{});
}

}  // namespace
