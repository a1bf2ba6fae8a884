// A UTF-8 file shown by cat through the real program: letters beyond Latin-1 in their own glyphs, in both
// fonts.
#include <gtest/gtest.h>

#include "display/unicode_fonts.h"
#include "unicode_cells.h"
#include "xwd_image.h"
#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();

// termSize and geometry have to describe the same font: the first goes into the configuration, the
// second cuts the screenshot into cells.
struct FontCase {
    const char* name;
    const char* termSize;
    CellGeometry geometry;
    const UnicodeFontTable* font;
};

class UnicodeText : public testing::TestWithParam<FontCase> {};

TEST_P(UnicodeText, catOfAUtf8FileShowsItsLetters) {
    const FontCase& c = GetParam();
    ZarnakSession session(c.geometry);
    // The two colours are the 0x0000 and 0xFFFF that cellShows compares with exactly.
    session.writeFile("zarnak.ini", std::string("[GENERAL]\nemulation=linux\nterm_size=") + c.termSize +
                                        "\n[COLORS]\nbgcolor=0\nfgcolor=65535\n");
    // Greek, Cyrillic, Polish and Czech letters, an arrow and a box piece.
    session.writeFile("letters.txt", "\xce\xb1\xce\xb2\xce\xb3 \xd0\x96\xd0\xb8 \xc5\x82\xc4\x8d \xe2\x86\x92\xe2\x94\x8f\n");
    // The same letters as the file's bytes; a change to either needs the other.
    const std::u32string letters = U"\u03b1\u03b2\u03b3 \u0416\u0438 \u0142\u010d \u2192\u250f";
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == prompt.substr(0, 1); }));
    session.type("cat letters.txt");
    session.key("Return");
    ASSERT_TRUE(session.waitFor("the file's line and the next prompt", [&](const ScreenText& s) {
        // Row 0 holds the command and row 1 the file's line, so a prompt on row 2 means cat has
        // finished.
        if (s.row(2) != prompt.substr(0, 1)) return false;
        // ScreenText matches only the 256 glyphs of the geometry's font, so these letters are
        // checked in the screenshot's pixels.
        const std::optional<Image> image = readXwdFile(session.lastScreenshotFile());
        return image && rowShowsGlyphs(*image, c.geometry, 1, letters, *c.font);
    }));
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, UnicodeText,
                         testing::Values(FontCase{"Font6x10", "1", geometry6x10(20), &unicodeFont6x10},
                                         FontCase{"Font4x6", "2", geometry4x6(34), &unicodeFont4x6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
