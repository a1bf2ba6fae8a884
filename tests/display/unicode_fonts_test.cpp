// The Unicode glyph tables against the BDF glyphs they were made from, and the lookup over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/fonts.h"
#include "display/unicode_fonts.h"

namespace {

// Parses BDF extracts into pixel rows per code point and checks the compiled glyph tables against
// them. The fixture takes one FontCase per run; sample() reads that case's file anew on each call,
// and glyph() copies a lookup's rows into a vector so that both sides compare by value. Other
// tests set the lookup against the table's own index, its glyph count or the ISO8859-1 table of
// the same size. Where pointers are compared instead, the two lookups must lead to the same stored
// rows, not merely to equal ones.
struct BdfFont {
    int width = 0, height = 0, descent = 0;
    int characters = -1;                         // the font's count of characters, as the extract says
    std::map<char32_t, std::vector<int>> rows;   // the extract's glyphs: one value per pixel row
    std::map<char32_t, std::string> boxes;       // their BBX lines
};

// Reads line by line, with code carrying over from an ENCODING line to the BBX and BITMAP lines
// after it. A file that cannot be opened records a failure but does not stop here: the font comes
// back with sizes 0 and characters -1.
BdfFont readBdf(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    BdfFont font;
    std::string line;
    char32_t code = 0;
    bool inBitmap = false;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string keyword;
        fields >> keyword;
        if (keyword == "FONTBOUNDINGBOX") {
            fields >> font.width >> font.height;
        } else if (keyword == "FONT_DESCENT") {
            fields >> font.descent;
        } else if (line.rfind("COMMENT characters ", 0) == 0) {
            // The prefix is 19 characters long, so the number starts at offset 19.
            font.characters = std::stoi(line.substr(19));
        } else if (keyword == "ENCODING") {
            unsigned long value = 0;
            fields >> value;
            code = static_cast<char32_t>(value);
            // Creates the entry even if no bitmap follows, so such a glyph is still compared, as
            // one with no rows.
            font.rows[code];
        } else if (keyword == "BBX") {
            font.boxes[code] = line.substr(4);
        } else if (keyword == "BITMAP") {
            inBitmap = true;
        } else if (keyword == "ENDCHAR") {
            // Has to be tested before the bitmap rows: std::stoi in base 16 would accept the
            // leading E of ENDCHAR and add a row of value 14.
            inBitmap = false;
        } else if (inBitmap) {
            // A row is hexadecimal text: "FC" becomes 252, six set pixels from bit 7 down.
            font.rows[code].push_back(std::stoi(keyword, nullptr, 16));
        }
    }
    return font;
}

struct Block {
    const char* name;
    char32_t first, last;
};
const Block sampledBlocks[] = {
    {"Latin Extended-A", 0x0100, 0x017F}, {"Greek", 0x0370, 0x03FF},           {"Cyrillic", 0x0400, 0x04FF},
    {"Arrows", 0x2190, 0x21FF},           {"Box Drawing", 0x2500, 0x257F},     {"Block Elements", 0x2580, 0x259F},
    {"Geometric Shapes", 0x25A0, 0x25FF}, {"Braille", 0x2800, 0x28FF},
};

struct FontCase {
    const char* name;
    const UnicodeFontTable& table;
    const unsigned char* latin1Table;  // the ISO8859-1 table of the same size
    const char* sample;
    // Names from sampledBlocks, matched as text; a name spelt differently there would match no
    // block.
    std::vector<std::string> blocksLacking;
};
const FontCase fontCases[] = {
    {"font6x10", unicodeFont6x10, font6x10, "unicode_font6x10_sample.bdf", {}},
    {"font4x6", unicodeFont4x6, font4x6, "unicode_font4x6_sample.bdf", {"Braille"}},
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const FontCase& font) { return out << font.name; }

std::string hexCode(char32_t code) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(code);
    return out.str();
}

class UnicodeFont : public ::testing::TestWithParam<FontCase> {
protected:
    static BdfFont sample() { return readBdf(ZARNAK_SOURCE_DIR "/tests/display/" + std::string(GetParam().sample)); }
    const UnicodeFontTable& table() const { return GetParam().table; }
    std::vector<int> glyph(char32_t code) const {
        const unsigned char* rows = unicodeGlyphRows(table(), code);
        // No glyph gives an empty vector, which differs from any glyph that has rows.
        if (rows == nullptr) return {};
        return std::vector<int>(rows, rows + table().height);
    }
};

TEST_P(UnicodeFont, EverySampledGlyphHasItsBitmapRowForRow) {
    const BdfFont bdf = sample();
    ASSERT_EQ(bdf.width, table().width);
    ASSERT_EQ(bdf.height, table().height);
    // An extract with few or no glyphs would let the loop below pass while checking next to
    // nothing.
    ASSERT_GT(bdf.rows.size(), 80u);
    // The BBX text of a glyph filling the cell: width 6, height 10 and descent 2 give "6 10 0 -2".
    const std::string cell = std::to_string(bdf.width) + " " + std::to_string(bdf.height) + " 0 " +
                             std::to_string(-bdf.descent);
    for (const auto& [code, rows] : bdf.rows) {
        // Every glyph of these fonts fills the cell, so its BITMAP rows are the cell's rows as they stand.
        ASSERT_EQ(bdf.boxes.at(code), cell) << hexCode(code);
        EXPECT_EQ(glyph(code), rows) << hexCode(code);
    }
}

TEST_P(UnicodeFont, SampleSpansTheBlocksTheFontHas) {
    const BdfFont bdf = sample();
    for (const Block& block : sampledBlocks) {
        // The first sampled code at or after the block's start; the block is sampled if that code
        // is not past its end. One glyph is enough.
        const auto first = bdf.rows.lower_bound(block.first);
        const bool sampled = first != bdf.rows.end() && first->first <= block.last;
        const auto& lacking = GetParam().blocksLacking;
        const bool fontLacksIt = std::find(lacking.begin(), lacking.end(), block.name) != lacking.end();
        EXPECT_EQ(sampled, !fontLacksIt) << block.name;
        // The flag in the loop condition skips the whole scan for a block the font has; for a
        // lacking one, each code point must be without a glyph.
        for (char32_t code = block.first; fontLacksIt && code <= block.last; ++code)
            EXPECT_EQ(unicodeGlyphRows(table(), code), nullptr) << hexCode(code);
    }
}

TEST_P(UnicodeFont, GlyphsFoundOverAllCodePointsAreTheFontsCharacters) {
    int found = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) found += unicodeGlyphRows(table(), code) != nullptr;
    // The count is that of the whole font, not of the glyphs in the extract, so a character
    // missing from the table shows here even if it was not sampled.
    EXPECT_EQ(found, sample().characters);
    EXPECT_EQ(found, table().glyphCount);
    // Strictly ascending codes also rule out duplicates.
    for (int index = 1; index < table().glyphCount; ++index)
        ASSERT_LT(table().codes[index - 1], table().codes[index]) << "index " << index;
}

TEST_P(UnicodeFont, DirectTableBelowU0100AgreesWithTheIndex) {
    // Compares addresses: both lookups must give the same rows, or both null.
    for (char32_t code = 0; code < 0x100; ++code)
        EXPECT_EQ(unicodeGlyphRows(table(), code), unicodeGlyphRowsBeyondLatin1(table(), code)) << hexCode(code);
}

TEST_P(UnicodeFont, ControlsAndCharactersBeyondTheFontHaveNoGlyph) {
    // The last value, 0x110000, is one past the highest Unicode code point.
    for (const char32_t code : {0x0000u, 0x0001u, 0x001Fu, 0x007Fu, 0x0080u, 0x009Fu, 0x4E00u, 0xD800u, 0xFFFFu,
                                0x1F600u, 0x10FFFFu, 0x110000u})
        EXPECT_EQ(unicodeGlyphRows(table(), code), nullptr) << hexCode(code);
}

TEST_P(UnicodeFont, MissingGlyphMarkIsTheFontsReplacementCharacter) {
    const BdfFont bdf = sample();
    ASSERT_EQ(bdf.rows.count(0xFFFD), 1u);
    // Without this check, two null pointers would satisfy the comparison below.
    ASSERT_NE(unicodeGlyphRows(table(), 0xFFFD), nullptr);
    EXPECT_EQ(missingGlyphRows(table()), unicodeGlyphRows(table(), 0xFFFD));
    EXPECT_EQ(glyph(0xFFFD), bdf.rows.at(0xFFFD));
}

// The console's Latin-1 glyphs and DEC line pieces keep their look when drawn from these tables.
TEST_P(UnicodeFont, Latin1GlyphsAreThoseOfTheIso8859Table) {
    for (int code = 0x20; code < 0x100; ++code) {
        if (code >= 0x7F && code <= 0xA0) continue;  // DEL, the C1 controls and the no-break space: blank there
        // Glyphs lie one after another, a byte per row: at height 10, code 0x41 (65) starts at
        // byte 650.
        const unsigned char* latin1 = GetParam().latin1Table + code * table().height;
        EXPECT_EQ(glyph(static_cast<char32_t>(code)), std::vector<int>(latin1, latin1 + table().height))
            << hexCode(static_cast<char32_t>(code));
    }
}

TEST_P(UnicodeFont, DecGraphicsGlyphsAreThoseOfTheirCodePoints) {
    // The code points of DEC special graphics '`' to '~', held at codes 1 to 31 of the ISO8859-1 tables.
    const char32_t decCodePoints[31] = {0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1,
                                        0x2424, 0x240B, 0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA,
                                        0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C, 0x2524, 0x2534, 0x252C,
                                        0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7};
    // Code 1 is entry 0 of the list; code 18, for example, is entry 17, U+2500, the horizontal
    // line.
    for (int code = 1; code <= 31; ++code) {
        const unsigned char* dec = GetParam().latin1Table + code * table().height;
        EXPECT_EQ(glyph(decCodePoints[code - 1]), std::vector<int>(dec, dec + table().height))
            << hexCode(decCodePoints[code - 1]);
    }
}

// The suffix becomes part of the test name, so each case needs a unique name of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothFonts, UnicodeFont, ::testing::ValuesIn(fontCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
