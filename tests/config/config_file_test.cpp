// The configuration reader against small files: syntax, case rules, order and multi-line values.
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_env.h"

namespace {

// Reads small configuration texts and looks entries up in them. The table makes one lookup per
// row, through a temporary file and load; the tests after it mostly build their configuration
// straight from text and cover letter folding, defaults, repeated sections, many sections and
// files that cannot be read. Throughout, a key that is absent is kept apart from one that is
// present with an empty value.
struct LookupCase {
    const char* name;
    // A std::string, so that a row can hold a NUL: that row gives the length 10 because a plain
    // literal would end at the NUL.
    std::string file;
    // The empty name stands for the entries before the first header that is recognised.
    const char* section;
    std::string key;
    std::optional<std::string> expected;  // absent: the key must not be found
};

// Rows that share a text look at different effects of it, such as the three on an unterminated
// value: the entry before it stays, the entry itself is dropped and the rest goes unread. With CR
// LF the header line of a multi-line value ends at the CR, so the LF becomes the first byte of the
// value, while the line end before the tag is left out: line1 and line2 give \nline1\r\nline2. An
// empty value has neither.
const LookupCase lookupCases[] = {
    {"lower-case section header", "[general]\nvkeyboard=false\n", "GENERAL", "vkeyboard", "false"},
    {"mixed-case key and section; the value keeps its case", "[General]\nVKeyboard=True\n", "GENERAL",
     "vkeyboard", "True"},
    {"only ASCII letters fold", "[\xC4]\nk=v\n", "\xE4", "k", std::nullopt},
    {"the first entry wins", "[GENERAL]\nvkeyboard=true\nvkeyboard=false\nvkeyboard=false\n", "GENERAL",
     "vkeyboard", "true"},
    {"spaces around a value are kept", "[B]\nlabel= A \n", "B", "label", " A "},
    {"a present empty value", "[COLORS]\nbgcolor=\n", "COLORS", "bgcolor", ""},
    {"tabs and CR LF are trimmed from the value", "[S]\nk=\t v \t\r\n", "S", "k", " v "},
    {"a tab before = leaves the key", "[S]\nkey\t=v\n", "S", "key", "v"},
    {"a space before = stays in the key", "[S]\nkey =v\n", "S", "key", std::nullopt},
    {"the key with its space", "[S]\nkey =v\n", "S", "key ", "v"},
    {"further = belong to the value", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"an empty key is ignored", "[S]\n=v\n", "S", "", std::nullopt},
    {"a comment line", "[S]\n;k=1\n", "S", ";k", std::nullopt},
    {"a tab-indented comment", "[S]\n\t#k=1\n", "S", "#k", std::nullopt},
    {"a space-indented comment is an entry", "[S]\n #k=1\n", "S", " #k", "1"},
    {"no comment after a value", "[S]\nk=v ;c\n", "S", "k", "v ;c"},
    {"tabs inside the brackets are trimmed", "[\tCOLORS\t]\nx=1\n", "COLORS", "x", "1"},
    {"text after ] is ignored", "[A] junk=1\nx=2\n", "A", "junk", std::nullopt},
    {"a header without ] is ignored", "[A]\nx=1\n[B\ny=2\n", "A", "y", "2"},
    {"entries before any header", "k=top\n[A]\nk=a\n", "", "k", "top"},
    {"a byte-order mark hides the first header", "\xEF\xBB\xBF[GENERAL]\nvkeyboard=false\n", "", "vkeyboard",
     "false"},
    {"a byte-order mark: the section is missing", "\xEF\xBB\xBF[GENERAL]\nvkeyboard=false\n", "GENERAL",
     "vkeyboard", std::nullopt},
    {"CR alone ends lines", "[A]\rk=v\rj=w", "A", "j", "w"},
    {"a NUL byte is an ordinary byte", std::string("[A]\nk=a\0b\n", 10), "A", "k", std::string("a\0b", 3)},
    {"multi-line with LF, blank line kept", "[S]\nk=<<<END\nline1\n\nline2\nEND\nafter=1\n", "S", "k",
     "line1\n\nline2"},
    {"multi-line: reading resumes after the tag", "[S]\nk=<<<END\nline1\nEND\nafter=1\n", "S", "after", "1"},
    {"multi-line with CR LF starts with the LF", "[S]\r\nk=<<<END\r\nline1\r\nline2\r\nEND\r\nafter=1\r\n", "S",
     "k", "\nline1\r\nline2"},
    {"multi-line tag ignores case but not spaces", "[S]\nk=<<<END\nx\n END\nend\n", "S", "k", "x\n END"},
    {"multi-line value that is empty", "[S]\nk=<<<END\nEND\n", "S", "k", ""},
    {"multi-line: a section header inside is text", "[S]\nk=<<<E\n[T]\nE\n", "S", "k", "[T]"},
    {"unterminated: earlier entries stay", "[S]\na=1\nk=<<<END\nx\n[T]\nb=2\n", "S", "a", "1"},
    {"unterminated: the entry is dropped", "[S]\na=1\nk=<<<END\nx\n[T]\nb=2\n", "S", "k", std::nullopt},
    {"unterminated: the rest is not read", "[S]\na=1\nk=<<<END\nx\n[T]\nb=2\n", "T", "b", std::nullopt},
    // An empty end tag: the first blank line ends the value, whichever line ends the file uses.
    {"empty tag with LF", "[S]\nk=<<<\nline1\nline2\n\nafter=1\n", "S", "k", "line1\nline2"},
    {"empty tag with CR LF", "[S]\r\nk=<<<\r\nline1\r\nline2\r\n\r\nafter=1\r\n", "S", "k", "\nline1\r\nline2"},
    {"empty tag with LF: reading resumes after the blank line", "[S]\nk=<<<\nline1\n\nafter=1\n", "S", "after",
     "1"},
    {"empty tag with CR LF: reading resumes after the blank line", "[S]\r\nk=<<<\r\nline1\r\n\r\nafter=1\r\n", "S",
     "after", "1"},
    {"empty tag with LF: a line of the value is no entry", "[S]\nk=<<<\nx=1\n\n", "S", "x", std::nullopt},
    {"empty tag with CR LF: a line of the value is no entry", "[S]\r\nk=<<<\r\nx=1\r\n\r\n", "S", "x",
     std::nullopt},
    {"empty tag with LF and a blank line at once", "[S]\nk=<<<\n\nafter=1\n", "S", "k", ""},
    {"empty tag with CR LF and a blank line at once", "[S]\r\nk=<<<\r\n\r\nafter=1\r\n", "S", "k", ""},
    {"empty tag with LF, no blank line before the end", "[S]\nk=<<<\nx\n", "S", "k", std::nullopt},
    {"empty tag with CR LF, no blank line before the end", "[S]\r\nk=<<<\r\nx\r\n", "S", "k", std::nullopt},
    // Nothing follows the header line, so no line can be the tag line.
    {"a multi-line header on the last line without a line end", "[S]\na=1\nk=<<<", "S", "k", std::nullopt},
    {"a multi-line header on the last line with LF", "[S]\na=1\nk=<<<\n", "S", "k", std::nullopt},
    {"a multi-line header on the last line with CR LF", "[S]\r\na=1\r\nk=<<<\r\n", "S", "k", std::nullopt},
    {"a multi-line header on the last line: earlier entries stay", "[S]\r\na=1\r\nk=<<<\r\n", "S", "a", "1"},
    {"an empty file", "", "GENERAL", "vkeyboard", std::nullopt},
};

class ConfigLookup : public testing::TestWithParam<LookupCase> {};

}  // namespace

TEST_P(ConfigLookup, FindsTheValueAsWrittenInTheFile) {
    const LookupCase& c = GetParam();
    ConfigFile config;
    // Has to stop here on failure: the rows that expect no value would otherwise pass on a
    // configuration that was never loaded.
    ASSERT_TRUE(config.load(writeTempFile(c.file)));
    EXPECT_EQ(config.getValue(c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigLookup, testing::ValuesIn(lookupCases),
                         [](const testing::TestParamInfo<LookupCase>& info) {
                             std::string name;
                             // Row names are sentences, but GoogleTest takes only letters, digits
                             // and underscores, so "an empty file" becomes an_empty_file. Names
                             // that differ only in punctuation would collide. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ConfigFile, SectionAndKeyNamesFoldEveryAsciiLetterEitherWay) {
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const char lower = static_cast<char>(upper - 'A' + 'a');
        const std::string upperName = std::string(1, upper) + "ONE";
        const std::string lowerName = std::string(1, lower) + "one";
        // For C this writes [CONE] with KC and looks up cone with kc. It fails if only the
        // looked-up names are folded, since the stored capitals would then never match.
        EXPECT_EQ(configFrom("[" + upperName + "]\nK" + upper + "=v\n").getValue(lowerName, std::string("k") + lower),
                  "v")
            << upper;
        // The opposite direction fails if only the stored names are folded, so the two checks
        // together require folding on both sides.
        EXPECT_EQ(configFrom("[" + lowerName + "]\nk" + lower + "=v\n").getValue(upperName, std::string("K") + upper),
                  "v")
            << lower;
    }
}

TEST(ConfigFile, TheBytesNextToTheLettersDoNotFold) {
    // '@' and '[' border the capitals, '`' and '{' the small letters: 32 apart like a letter and its twin.
    const std::pair<char, char> neighbours[] = {{'@', '`'}, {'`', '@'}, {'[', '{'}, {'{', '['}};
    // The k in front keeps a written [ from opening a section header.
    for (const auto& [written, lookedUp] : neighbours) {
        const ConfigFile config = configFrom(std::string("[S]\nk") + written + "=v\n");
        // Shows that the entry was stored at all, without which the next check would prove
        // nothing.
        EXPECT_EQ(config.getValue("S", std::string("k") + written), "v") << written;
        // Folding one byte too many would turn @ (64) into ` (96) by adding 32 and find the entry
        // here.
        EXPECT_EQ(config.getValue("S", std::string("k") + lookedUp), std::nullopt) << written << " as " << lookedUp;
    }
}

TEST(ConfigFile, DefaultsOnlyForAbsentKeys) {
    ConfigFile config = configFrom("[COLORS]\nbgcolor=\n");
    // The key is present, so its empty value wins over the default 7.
    EXPECT_EQ(config.getValue("COLORS", "bgcolor", "7"), "");
    EXPECT_EQ(config.getValue("COLORS", "fgcolor", "7"), "7");
    EXPECT_EQ(config.getValue("NOSUCH", "fgcolor", "7"), "7");
}

TEST(ConfigFile, RepeatedSectionsContinueInFileOrder) {
    ConfigFile config = configFrom("[S]\nkey=a\nother=x\n[T]\nkey=t\n[s]\nKEY=b\nkey=c\n");
    // [s] continues [S], and KEY counts as key, so b and c follow a; the entry of [T] in between
    // stays out.
    EXPECT_EQ(config.getAllValues("S", "key"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(config.getAllValues("T", "key"), (std::vector<std::string>{"t"}));
    // Nothing found is reported as no list rather than an empty one, for a missing key and a
    // missing section alike.
    EXPECT_EQ(config.getAllValues("S", "missing"), std::nullopt);
    EXPECT_EQ(config.getAllValues("U", "key"), std::nullopt);
    // Lower and upper case name one section (USBKEYBOARD "a" and "A").
    ConfigFile keys = configFrom("[a]\nshiftvalue=!\n");
    EXPECT_EQ(keys.getValue("A", "shiftvalue"), "!");
}

TEST(ConfigFile, EachOfManySectionsKeepsItsOwnEntries) {
    std::string text;
    // Many names begin with another one, such as button7, button70 and button700, so a lookup that
    // matched only the beginning would return the wrong label.
    for (int i = 0; i < 3000; ++i) text += "[Button" + std::to_string(i) + "]\nlabel=" + std::to_string(i) + "\n";
    text += "[BUTTON7]\nlabel=again\n";
    ConfigFile config = configFrom(text);
    for (int i = 0; i < 3000; i += 7)
        EXPECT_EQ(config.getValue("button" + std::to_string(i), "label"), std::to_string(i)) << i;
    // The late [BUTTON7] adds to the existing section. The loop above also passes 7 and still gets
    // "7", because a single lookup returns the first entry.
    EXPECT_EQ(config.getAllValues("button7", "label"), (std::vector<std::string>{"7", "again"}));
    EXPECT_EQ(config.getValue("button3000", "label"), std::nullopt);
    // A second file replaces the first one whole.
    config.parse("[Other]\nlabel=o\n");
    // Would still find 7 if parse added to the earlier entries instead of clearing them.
    EXPECT_EQ(config.getValue("button7", "label"), std::nullopt);
    EXPECT_EQ(config.getValue("OTHER", "label"), "o");
}

TEST(ConfigFile, LoadFailsOnlyWhenTheFileCannotBeRead) {
    ConfigFile config;
    EXPECT_FALSE(config.load("/nonexistent/zarnak.ini"));
    std::string directory = writeTempFile("", "placeholder");
    // Cutting the path at its last slash leaves the directory that holds the placeholder file,
    // which therefore surely exists.
    directory.erase(directory.rfind('/'));
    // On Linux a directory can be opened for reading and only the read fails, so checking the open
    // alone would not be enough to return false here.
    EXPECT_FALSE(config.load(directory));
    // An empty file counts as read; it merely has no entries.
    EXPECT_TRUE(config.load(writeTempFile("")));
}
