// The "#NNN#" escapes of key values, as a table of texts and the bytes they decode to.
#include <gtest/gtest.h>

#include <string>

#include "vkeyboard/key_escapes.h"
#include "vkeyboard/layout_loader.h"

namespace {

struct EscapeCase {
    const char* text;
    std::string bytes;
};

const EscapeCase escapeCases[] = {
    {"a#65#b", "aAb"},
    {"a##b", "a#b"},
    {"#27#[A", "\x1b[A"},
    {"#9#", "\t"},
    {"#300#", ","},                // the low 8 bits of 300
    {"#-1#", "\xff"},
    {"#1234#", " "},               // a fourth character spoils the whole value
    {"ab#1234#cd", " "},
    {"abc#12", "abc"},             // an unfinished escape is dropped
    {"abc#", "abc"},
    {"#0#x", ""},                  // a byte 0 cuts the value
    {"a#0#b", "a"},
    {"#x#", ""},                   // no digits: atoi gives 0
    {"#7a#b", std::string("\x07") + "b"},
    {"####", "##"},
    {"plain text", "plain text"},
    {"", ""},
};

class DecodeKeyEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(DecodeKeyEscapes, GivesTheBytes) {
    EXPECT_EQ(decodeKeyEscapes(GetParam().text), GetParam().bytes) << "text " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeKeyEscapes, ::testing::ValuesIn(escapeCases));

}  // namespace
