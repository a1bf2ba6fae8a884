// The console parser against the actions it calls: bytes in, text runs, controls, escapes and control
// sequences out, whole or fed in pieces.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "console/actions.h"
#include "console/parser.h"

using namespace std::string_literals;

namespace {

// Expected and recorded actions both become strings through the helpers below, so a test is one
// comparison of string vectors. A quote or backslash is written in hex too, as \x22 and \x5C, so
// that two different byte strings never give the same label.
std::string quoted(const std::string& bytes) {
    std::string out = "\"";
    // As unsigned char a high byte such as 0xE9 prints as two hex digits; a negative char would be
    // widened to eight and cut off by the buffer.
    for (const unsigned char byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out + "\"";
}

std::string text(const std::string& bytes) { return "text " + quoted(bytes); }

std::string control(unsigned char byte) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "control 0x%02X", byte);
    return hex;
}

// Intermediates and final are quoted apart, so ESC ( 0 reads escape "(" "0" and a byte that moved
// from one to the other shows up.
std::string escape(const std::string& intermediates, char final) {
    return "escape " + quoted(intermediates) + " " + quoted(std::string(1, final));
}

// A leader of 0 means there was none. ESC [ ; ; 5 H gives: csi leader=none
// parameters=omitted;omitted;5 intermediates="" final="H".
std::string csi(char leader, const std::vector<int>& parameters, const std::string& intermediates,
                char final) {
    std::string out = "csi leader=" + (leader ? std::string(1, leader) : std::string("none"));
    out += " parameters=";
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (index) out += ';';
        const int parameter = parameters[index];
        // An omitted parameter is spelled out as a word, so a failure shows it apart from an
        // explicit 0.
        out += parameter == omittedParameter ? std::string("omitted") : std::to_string(parameter);
    }
    return out + " intermediates=" + quoted(intermediates) + " final=" + quoted(std::string(1, final));
}

constexpr int omitted = omittedParameter;

// What the parser called, text of consecutive calls joined (a chunk boundary may split a run).
std::vector<std::string> recorded;
// Text not yet recorded. It grows over successive consoleText calls until another action or
// takeActions closes it through endText.
std::string pendingText;
std::vector<std::string> textCalls;  // each consoleText call's bytes, unjoined

// Does nothing without pending text, so two controls in a row leave no empty text entry between
// them.
void endText() {
    if (pendingText.empty()) return;
    recorded.push_back(text(pendingText));
    pendingText.clear();
}

// Closes the last run of text, which no later action has ended, then hands over the actions and
// leaves all three records empty. The fixtures also call it just to discard what is left over.
std::vector<std::string> takeActions() {
    endText();
    std::vector<std::string> actions;
    actions.swap(recorded);
    textCalls.clear();
    return actions;
}

}  // namespace

void consoleText(ConsoleInterpreter&, Terminal&, const unsigned char* bytes, std::size_t length) {
    pendingText.append(reinterpret_cast<const char*>(bytes), length);
    textCalls.emplace_back(reinterpret_cast<const char*>(bytes), length);
}

// A run of printable ASCII is text like any other here.
void consoleAsciiText(ConsoleInterpreter& c, Terminal& t, const unsigned char* bytes, std::size_t length) {
    consoleText(c, t, bytes, length);
}

void consoleControl(ConsoleInterpreter&, Terminal&, unsigned char byte) {
    endText();
    recorded.push_back(control(byte));
}

void consoleEscape(ConsoleInterpreter&, Terminal&, const unsigned char* intermediates, int intermediateCount, unsigned char final) {
    endText();
    recorded.push_back(escape(std::string(reinterpret_cast<const char*>(intermediates), intermediateCount),
                              static_cast<char>(final)));
}

void consoleCsi(ConsoleInterpreter&, Terminal&, const CsiAction& action) {
    endText();
    ASSERT_GE(action.parameterCount, 1);
    ASSERT_LE(action.parameterCount, maxCsiParameters);
    ASSERT_GE(action.intermediateCount, 0);
    ASSERT_LE(action.intermediateCount, maxIntermediates);
    recorded.push_back(csi(static_cast<char>(action.leader),
                           std::vector<int>(action.parameters, action.parameters + action.parameterCount),
                           std::string(reinterpret_cast<const char*>(action.intermediates),
                                       action.intermediateCount),
                           static_cast<char>(action.final)));
}

void consolePaletteEntry(ConsoleInterpreter&, Terminal&, int entry, int red, int green, int blue) {
    endText();
    recorded.push_back("palette " + std::to_string(entry) + " " + std::to_string(red) + "," +
                       std::to_string(green) + "," + std::to_string(blue));
}

void consolePaletteReset(ConsoleInterpreter&, Terminal&) {
    endText();
    recorded.push_back("palette reset");
}

namespace {

// The interpreter the parser keeps its state in, and a terminal the recording actions leave alone.
const int noPalette[paletteSize] = {};
ConsoleInterpreter parsing(noPalette);
Terminal parsed(Geometry{53, 23}, 0xFFFF, 0, 0);

void feed(const std::string& bytes) {
    parseConsoleOutput(parsing, parsed, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The name becomes part of the gtest name, so it must be unique and made of letters and digits.
// The input is a std::string because it may hold a zero byte.
struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
};

// Lets gtest print a case by its name instead of dumping its members.
std::ostream& operator<<(std::ostream& out, const Case& row) { return out << row.name; }

// Four more parameters than the sixteen that are kept.
const std::string twentyParameters = "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20m";

// Some literals are split after a hex escape because the escape would swallow a following hex
// digit: "\x1b7" is one escape, "\x1b" "7" is two bytes. The zero byte is appended to a
// std::string, as a plain literal converted to one would end there. Each input must leave the
// parser outside any sequence, since SplitAtEveryByte feeds it repeatedly without a reset. In the
// saturation cases 214748364 is kept as it is, while 2147483648, one above INT_MAX, becomes
// INT_MAX.
const Case cases[] = {
    // ground state
    {"PlainText", "hello, world", {text("hello, world")}},
    {"HighBytesAndC1AreText", "\x80\x9B\xC3\xA9\xFF~", {text("\x80\x9B\xC3\xA9\xFF~")}},
    {"ControlsBetweenText",
     "a\rb\n\a\b\t\v\f\x0E\x0F\x7F"s + '\0' + "c",
     {text("a"), control('\r'), text("b"), control('\n'), control('\a'), control('\b'), control('\t'),
      control('\v'), control('\f'), control(0x0E), control(0x0F), control(0x7F), control(0), text("c")}},
    {"EveryOtherC0IsAControl", "\x01\x1C\x1F", {control(0x01), control(0x1C), control(0x1F)}},
    {"CanAndSubOutsideASequenceDoNothing", "a\x18\x1A" "b", {text("ab")}},

    // escapes
    {"EscapeFinalOnly", "\x1b" "7\x1b" "8\x1b" "c\x1bM",
     {escape("", '7'), escape("", '8'), escape("", 'c'), escape("", 'M')}},
    {"EscapeWithIntermediate", "\x1b(0\x1b)B\x1b%G\x1b#8",
     {escape("(", '0'), escape(")", 'B'), escape("%", 'G'), escape("#", '8')}},
    {"EscapeWithTwoIntermediates", "\x1b $F", {escape(" $", 'F')}},
    {"EscapeWithThreeIntermediatesIsDropped", "\x1b(((0x", {text("x")}},
    {"StringTerminatorAloneIsAnEscape", "\x1b\\", {escape("", '\\')}},
    {"EscapeEndedByAHighByteIsDropped", "\x1b\xE9x", {text("x")}},
    {"EscapeAfterIntermediateTakesBracketAsFinal", "\x1b([", {escape("(", '[')}},

    // control sequences
    {"CsiWithoutParameters", "\x1b[m", {csi(0, {omitted}, "", 'm')}},
    {"CsiZeroIsNotOmitted", "\x1b[0m", {csi(0, {0}, "", 'm')}},
    {"CsiEmptyParameters", "\x1b[;m\x1b[;;5H",
     {csi(0, {omitted, omitted}, "", 'm'), csi(0, {omitted, omitted, 5}, "", 'H')}},
    {"CsiTwoParameters", "\x1b[20;1H", {csi(0, {20, 1}, "", 'H')}},
    {"CsiLeaders", "\x1b[?25l\x1b[>c\x1b[=1;2c\x1b[<0;3M",
     {csi('?', {25}, "", 'l'), csi('>', {omitted}, "", 'c'), csi('=', {1, 2}, "", 'c'),
      csi('<', {0, 3}, "", 'M')}},
    {"CsiIntermediates", "\x1b[2 q\x1b[?1$p\x1b[1!\"p",
     {csi(0, {2}, " ", 'q'), csi('?', {1}, "$", 'p'), csi(0, {1}, "!\"", 'p')}},
    {"CsiColonSeparatesLikeSemicolon", "\x1b[38:5:196m\x1b[38:2::1:2:3m",
     {csi(0, {38, 5, 196}, "", 'm'), csi(0, {38, 2, omitted, 1, 2, 3}, "", 'm')}},
    {"CsiFinalsAtBothEnds", "\x1b[@\x1b[~\x1b[`",
     {csi(0, {omitted}, "", '@'), csi(0, {omitted}, "", '~'), csi(0, {omitted}, "", '`')}},
    {"CsiThirtyDigitsSaturate", "\x1b[123456789012345678901234567890;7m", {csi(0, {INT_MAX, 7}, "", 'm')}},
    {"CsiSaturationBoundary", "\x1b[2147483647;2147483648;214748364;2147483650m",
     {csi(0, {INT_MAX, INT_MAX, 214748364, INT_MAX}, "", 'm')}},
    {"CsiLeadingZerosDoNotSaturate", "\x1b[000000000000000000000000000000012m", {csi(0, {12}, "", 'm')}},
    {"CsiSixteenOfTwentyParametersKept", twentyParameters,
     {csi(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "", 'm')}},
    {"CsiSixteenOfManyEmptyParametersKept", "\x1b[" + std::string(40, ';') + "9m",
     {csi(0, std::vector<int>(16, omitted), "", 'm')}},

    // controls inside sequences
    {"C0InsideCsiActsAndTheSequenceGoesOn", "\x1b[1\n;\b2\aH",
     {control('\n'), control('\b'), control('\a'), csi(0, {1, 2}, "", 'H')}},
    {"C0InsideEscapeActsAndTheSequenceGoesOn", "\x1b(\r0", {control('\r'), escape("(", '0')}},
    {"DelInsideSequencesIsIgnored", "\x1b[1\x7F;2H\x1b\x7F" "7\x1b(\x7F" "0",
     {csi(0, {1, 2}, "", 'H'), escape("", '7'), escape("(", '0')}},
    {"CanAbortsCsi", "\x1b[1;2\x18H", {text("H")}},
    {"SubAbortsCsi", "\x1b[?25\x1al", {text("l")}},
    {"CanAbortsEscape", "\x1b(\x18" "0", {text("0")}},
    {"SubAbortsOsc", "\x1b]0;title\x1a" "x", {text("x")}},
    {"EscRestartsCsi", "\x1b[1;2\x1b[3m", {csi(0, {3}, "", 'm')}},
    {"EscRestartsEscape", "\x1b(\x1b" "7", {escape("", '7')}},
    {"EscRestartsFreshCsi", "\x1b[?1$\x1b[m", {csi(0, {omitted}, "", 'm')}},
    {"HighByteEndsCsiUnreported", "\x1b[1\xE9mx", {text("mx")}},

    // invalid sequences: consumed up to their final byte, reported to nobody
    {"LeaderAfterDigit", "\x1b[1?25hx", {text("x")}},
    {"SecondLeader", "\x1b[??1hx", {text("x")}},
    {"DigitAfterIntermediate", "\x1b[1$2px", {text("x")}},
    {"SeparatorAfterIntermediate", "\x1b[$;px", {text("x")}},
    {"ThreeIntermediatesInCsi", "\x1b[1!!!px", {text("x")}},
    {"InvalidSequenceStillActsOnControls", "\x1b[?1?\n2hx", {control('\n'), text("x")}},
    {"FunctionKeyEchoSwallowsOneByte", "\x1b[[Abc", {text("bc")}},
    {"FunctionKeyEchoSwallowsFinalLikeBytes", "\x1b[[[x\x1b[[1y", {text("xy")}},
    {"FunctionKeyEchoActsOnControls", "\x1b[[\nAb", {control('\n'), text("b")}},

    // OSC and other control strings
    {"OscEndedByBel", "\x1b]0;a title\ax", {text("x")}},
    {"OscEndedByStringTerminator", "\x1b]2;a title\x1b\\x", {text("x")}},
    {"OscEndedByAnotherSequence", "\x1b]0;t\x1b[1m", {csi(0, {1}, "", 'm')}},
    {"OscHoldsHighBytesAndIgnoresLineControls", "\x1b]0;\xC3\xA9\r\n\b\t\v\f\x9C\a", {}},
    {"OscActsOnOtherControls", "\x1b]0;a\x0E" "b\a", {control(0x0E)}},
    {"EmptyOsc", "\x1b]\a\x1b]\x1b\\x", {text("x")}},
    {"PaletteTakesSevenHexDigits", "\x1b]P0a1B2c3x\x1b]Pfffffffff",
     {"palette 0 161,178,195", text("x"), "palette 15 255,255,255", text("ff")}},
    {"PaletteEndedByNonHexByte", "\x1b]P12gxy", {text("xy")}},
    {"PaletteActsOnControls", "\x1b]P12\n34567x", {control('\n'), "palette 1 35,69,103", text("x")}},
    {"PaletteReset", "\x1b]Rx", {"palette reset", text("x")}},
    {"DcsApcAndPmStrings", "\x1bP1$r\x1b\\a\x1b_apc\ab\x1b^pm\x1b\\c", {text("abc")}},
};

class Parses : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        resetConsoleParser(parsing);
        takeActions();
    }
};

TEST_P(Parses, WholeChunk) {
    feed(GetParam().input);
    EXPECT_EQ(takeActions(), GetParam().expected);
}

// Both parts are non-empty: an input of n bytes is cut in n - 1 places, and one of a single byte
// would be cut in none.
TEST_P(Parses, SplitAtEveryByte) {
    const std::string& input = GetParam().input;
    for (std::size_t split = 1; split < input.size(); ++split) {
        feed(input.substr(0, split));
        feed(input.substr(split));
        // Taking the actions also empties the records for the next split.
        EXPECT_EQ(takeActions(), GetParam().expected) << "split after byte " << split;
    }
}

// Every run of text arrives here one byte per call, which is why the recorded actions join text
// and the calls themselves are not compared.
TEST_P(Parses, ByteByByte) {
    for (const char byte : GetParam().input) feed(std::string(1, byte));
    EXPECT_EQ(takeActions(), GetParam().expected);
}

// Names the instances after the cases, as in Table/Parses.WholeChunk/PlainText.
INSTANTIATE_TEST_SUITE_P(Table, Parses, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class ConsoleParser : public ::testing::Test {
protected:
    void SetUp() override {
        resetConsoleParser(parsing);
        takeActions();
    }
};

// Looks at textCalls, as the joined record would hide a run handed over in pieces. The line break
// and the control sequence end runs; the two bytes of the é do not. It is read without
// takeActions, which would clear it.
TEST_F(ConsoleParser, EachMaximalTextRunOfAChunkIsOneCall) {
    feed("first run\r\nsecond \xC3\xA9 run\x1b[msix");
    EXPECT_EQ(textCalls, (std::vector<std::string>{"first run", "second \xC3\xA9 run", "six"}));
}

TEST_F(ConsoleParser, ResetForgetsAnOpenSequence) {
    feed("\x1b[1;2");
    resetConsoleParser(parsing);
    feed("Hx");
    EXPECT_EQ(takeActions(), std::vector<std::string>{text("Hx")});
}

// Feeds 64 chunks of 65536 bytes, 4 MiB in one control string, none of which may come out as text.
// The BEL must still end the string, so that x does.
TEST_F(ConsoleParser, HugeOscIsConsumedWithoutEnd) {
    const std::string chunk(1 << 16, 'a');
    feed("\x1b]0;");
    for (int repeat = 0; repeat < 64; ++repeat) feed(chunk);
    feed("\ax");
    EXPECT_EQ(takeActions(), std::vector<std::string>{text("x")});
}

// Each of the 1000 parameters is far above INT_MAX and ends with a separator, so an empty one
// follows the last. Only the first sixteen are reported, all INT_MAX, and the count must not run
// past the array however long the sequence goes on.
TEST_F(ConsoleParser, EndlessParametersStaySaturatedAndSixteen) {
    feed("\x1b[");
    for (int repeat = 0; repeat < 1000; ++repeat) feed("99999999999999999999;");
    feed("m");
    EXPECT_EQ(takeActions(), std::vector<std::string>{csi(0, std::vector<int>(16, INT_MAX), "", 'm')});
}

}  // namespace
