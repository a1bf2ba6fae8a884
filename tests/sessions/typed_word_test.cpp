// The word being typed, from the bytes each key sent: characters, Backspace, and the keys that end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sessions/typed_word.h"

namespace {

// Feeds a fresh TypedWord the bytes of one key per take call and compares the word left at the end
// with the expected one. The boundaries between keys matter: an arrow's three bytes arrive in a
// single call, as do the several letters of a candidate's rest, so a case must not join or split
// its keys. A second test ends the word through end and goes on typing into the same object.
struct WordCase {
    const char* name;
    std::vector<std::string> keys;  // the bytes of each key, in order
    std::string word;
};

TEST(TypedWord, followsTheKeysSentToTheShell) {
    const WordCase cases[] = {
        {"letters", {"e", "c", "h", "o"}, "echo"},
        {"after a blank", {"l", "s", " ", "-", "l"}, "-l"},
        {"Backspace takes one off", {"c", "d", "x", "\177", "/"}, "cd/"},
        {"Ctrl-H is Backspace too", {"a", "b", "\b"}, "a"},
        {"Backspace on nothing leaves nothing", {"\177", "\177", "v"}, "v"},
        {"Backspace takes a whole UTF-8 character", {"c", "a", "f", "\xC3\xA9", "\177"}, "caf"},
        {"beyond ASCII kept whole", {"\xCE\xB1", "\xCE\xB2"}, "\xCE\xB1\xCE\xB2"},
        {"Return ends it", {"l", "s", "\r"}, ""},
        {"Tab ends it (the shell completes)", {"c", "a", "\t"}, ""},
        {"Ctrl-C ends it", {"v", "i", "\003"}, ""},
        {"Ctrl-U ends it", {"r", "m", "\025", "x"}, "x"},
        {"an arrow ends it and adds nothing", {"a", "b", "\033[D"}, ""},
        {"Home ends it", {"a", "b", "\033[1~", "c"}, "c"},
        {"Alt's ESC before a key ends it", {"a", "b", "\033b"}, ""},
        {"a candidate's rest in one go", {"z", "e", "brafish"}, "zebrafish"},
        {"Delete (a sequence) ends it", {"a", "\033[3~"}, ""},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypedWord word;
        for (const std::string& key : c.keys) word.take(key.data(), key.size());
        // Only the text after the last key is compared, so an ending key shows as an empty word
        // or, as in r, m, Ctrl-U, x, by the word holding just the x.
        EXPECT_EQ(word.text(), c.word);
    }
}

TEST(TypedWord, endingItLeavesNothingAndTypingGoesOn) {
    TypedWord word;
    word.take("grep", 4);
    word.end();
    EXPECT_EQ(word.text(), "");
    word.take("Hz", 2);
    EXPECT_EQ(word.text(), "Hz");
}

}  // namespace
