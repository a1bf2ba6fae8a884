// The screen reader itself: text drawn with both fonts into an image reads back with its colours.
#include <gtest/gtest.h>

#include "display/fonts.h"
#include "ppm_image.h"
#include "screen_text.h"

namespace {

// Draws text into cells the way the terminal draws glyphs: set bits fore, clear bits back; bold sets each
// set pixel's right neighbour too.
void drawText(Image& image, const CellGeometry& geometry, int row, int column, const std::string& text,
              uint16_t fore, uint16_t back, bool bold = false) {
    // Nothing is clipped here: the caller must choose a position where the whole text fits into
    // the image.
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char* glyph = geometry.font + static_cast<unsigned char>(text[i]) * geometry.cellHeight;
        int x0 = (column + static_cast<int>(i)) * geometry.cellWidth;
        int y0 = row * geometry.cellHeight;
        for (int y = 0; y < geometry.cellHeight; ++y) {
            // The copy shifted right by one adds the neighbour pixel; what falls beyond the cell
            // width is not drawn, matching the reader's bold tables.
            const unsigned bits = bold ? glyph[y] | glyph[y] >> 1 : glyph[y];
            for (int x = 0; x < geometry.cellWidth; ++x)
                image.pixels[static_cast<size_t>((y0 + y) * image.width + x0 + x)] = (bits >> (7 - x) & 1) ? fore : back;
        }
    }
}

Image blankDisplay(uint16_t colour) {
    Image image;
    image.width = 320;
    image.height = 240;
    image.pixels.assign(320 * 240, colour);
    return image;
}

// The dump's header fields are written most significant byte first whatever byteOrder says, so
// that parameter affects the pixels alone.
std::string bigEndian(uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
}

// A dump as xwd writes it: header, window name, an empty colour map, then the pixels.
std::string xwdDump(int width, int height, int bitsPerPixel, int byteOrder, const std::vector<uint32_t>& pixels) {
    // Lines carry no padding: two pixels of 24 bits make 6 bytes.
    int bytesPerLine = width * bitsPerPixel / 8;
    uint32_t redMask = bitsPerPixel == 16 ? 0xF800 : 0xFF0000;
    uint32_t greenMask = bitsPerPixel == 16 ? 0x07E0 : 0x00FF00;
    uint32_t blueMask = bitsPerPixel == 16 ? 0x001F : 0x0000FF;
    // The length of 5 takes in the terminating zero byte, and the header size below counts it: 100
    // + 5 = 105.
    std::string name("test", 5);
    uint32_t header[25] = {static_cast<uint32_t>(100 + name.size()), 7, 2, 24, static_cast<uint32_t>(width),
                           static_cast<uint32_t>(height), 0, static_cast<uint32_t>(byteOrder), 32, 0, 32,
                           static_cast<uint32_t>(bitsPerPixel), static_cast<uint32_t>(bytesPerLine), 4, redMask,
                           greenMask, blueMask, 8, 0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                           0, 0, 0};
    std::string bytes;
    for (uint32_t field : header) bytes += bigEndian(field);
    bytes += name;
    for (uint32_t pixel : pixels) {
        int size = bitsPerPixel / 8;
        for (int i = 0; i < size; ++i) {
            // Byte order 1 sends the highest byte first: for 4 bytes the shifts run 24, 16, 8, 0,
            // and otherwise 0, 8, 16, 24.
            int shift = 8 * (byteOrder == 1 ? size - 1 - i : i);
            bytes += static_cast<char>(pixel >> shift & 0xFF);
        }
    }
    return bytes;
}

} // namespace

TEST(ScreenText, readsTextAndColoursInBothFonts) {
    // The row counts are below the 24 and 40 that 240 pixels could hold, so rowCount() has to
    // follow the geometry and not the image.
    for (const CellGeometry& geometry : {geometry6x10(20), geometry4x6(34)}) {
        SCOPED_TRACE(geometry.columns);
        Image image = blankDisplay(0x0000);
        drawText(image, geometry, 0, 0, "# echo hello", 0xFFFF, 0x0000);
        drawText(image, geometry, 1, 0, "red", 0xF800, 0x0000);
        drawText(image, geometry, 2, 3, "Syncing SD card, don't power off...done.", 0xFFFF, 0x0000);
        // Ends in the last column, 52 or 79, so an error in the column arithmetic shows up here.
        drawText(image, geometry, 3, geometry.columns - 2, "40", 0x0000, 0xFFFF); // reverse video at the edge
        ScreenText text(image, geometry);

        EXPECT_EQ(text.rowCount(), geometry.rows);
        EXPECT_EQ(text.columnCount(), geometry.columns);
        EXPECT_EQ(text.row(0), "# echo hello");
        EXPECT_EQ(text.row(1), "red");
        // The text was drawn from column 3, and its three leading blanks must be kept for the
        // exact match.
        EXPECT_EQ(text.rowShowing("   Syncing SD card, don't power off...done."), 2);
        EXPECT_EQ(text.row(3), std::string(static_cast<size_t>(geometry.columns - 2), ' ') + "40");
        EXPECT_EQ(text.cell(1, 0).fore, 0xF800);
        EXPECT_EQ(text.cell(1, 0).back, 0x0000);
        // Reversed text must give black as the stroke colour, not just the right characters.
        EXPECT_EQ(text.cell(3, geometry.columns - 1).fore, 0x0000);
        EXPECT_EQ(text.cell(3, geometry.columns - 1).back, 0xFFFF);
        EXPECT_TRUE(text.cell(5, 5).blank());
    }
}

TEST(ScreenText, leavesTheCursorBarOutAndRefusesCellsOfThreeColours) {
    CellGeometry geometry = geometry6x10(20);
    Image image = blankDisplay(0x0000);
    drawText(image, geometry, 0, 0, "ab", 0xFFFF, 0x0000);
    // Pixel row 9 is the bottom one of text row 0, and x from 6 to 11 spans column 1. The colour
    // is the constructor's default cursor colour.
    for (int x = 0; x < 6; ++x) image.pixels[static_cast<size_t>(9 * 320 + 6 + x)] = 0x07E0; // bar under "b"
    drawText(image, geometry, 1, 0, "x", 0xFFFF, 0x001F);
    // Pixel row 10 is the top of text row 1, so this hits the top left corner of the "x".
    image.pixels[static_cast<size_t>(10 * 320)] = 0xF800; // a stray third colour in cell (1, 0)
    ScreenText text(image, geometry);

    EXPECT_EQ(text.row(0), "ab");
    EXPECT_TRUE(text.cell(0, 1).cursorBar);
    EXPECT_FALSE(text.cell(0, 0).cursorBar);
    EXPECT_EQ(text.cell(1, 0).glyph, -1);
    EXPECT_EQ(text.row(1), "?");
    // The end column in a dump is inclusive, so a single cell is listed as 0-0.
    EXPECT_NE(text.dump().find("row 1 columns 0-0: no glyph fits"), std::string::npos) << text.dump();
}

TEST(ScreenText, readsBoldGlyphsAndMarksThem) {
    for (const CellGeometry& geometry : {geometry6x10(20), geometry4x6(34)}) {
        SCOPED_TRACE(geometry.columns);
        Image image = blankDisplay(0x0000);
        drawText(image, geometry, 0, 0, "plain ", 0xFFFF, 0x0000);
        // Starts right after the six characters of "plain ", so one row holds both weights and the
        // bold flag must change at column 6.
        drawText(image, geometry, 0, 6, "~bold", 0x001F, 0x0000, true);
        // Combines bold with dark strokes on a light ground, so the reader must get weight and
        // colours right together.
        drawText(image, geometry, 1, 0, "inverse", 0x0000, 0xFFFF, true);
        ScreenText text(image, geometry);

        EXPECT_EQ(text.row(0), "plain ~bold");
        EXPECT_FALSE(text.cell(0, 0).bold);
        EXPECT_TRUE(text.cell(0, 6).bold);
        EXPECT_EQ(text.cell(0, 6).fore, 0x001F);
        EXPECT_EQ(text.row(1), "inverse");
        EXPECT_TRUE(text.cell(1, 0).bold);
        EXPECT_EQ(text.cell(1, 0).fore, 0x0000);
        // The five glyphs from column 6 share colours and weight, so dump() must join them into
        // one run ending at column 10.
        EXPECT_NE(text.dump().find("row 0 columns 6-10: 0x001F on 0x0000, bold"), std::string::npos) << text.dump();
    }
}

TEST(XwdImage, readsDumpsOfEveryPixelSizeAndByteOrder) {
    struct Case {
        int bitsPerPixel;
        int byteOrder;
        std::vector<uint32_t> pixels; // red, green, blue, white in the dump's own layout
    };
    // The 8-bit channels are chosen to survive the cut to RGB565: 0xF8 >> 3 = 31 and 0xFC >> 2 =
    // 63 are both full scale. All four layouts must therefore give the same pixels.
    const Case cases[] = {
        {32, 0, {0xF80000, 0x00FC00, 0x0000F8, 0xFFFFFF}},
        {32, 1, {0xF80000, 0x00FC00, 0x0000F8, 0xFFFFFF}},
        {24, 0, {0xF80000, 0x00FC00, 0x0000F8, 0xFFFFFF}},
        {16, 1, {0xF800, 0x07E0, 0x001F, 0xFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bitsPerPixel) + " bits, byte order " + std::to_string(c.byteOrder));
        std::string error;
        std::optional<Image> image = parseXwd(xwdDump(2, 2, c.bitsPerPixel, c.byteOrder, c.pixels), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels, (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}));
    }
    std::string truncated = xwdDump(2, 2, 32, 0, {1, 2, 3, 4});
    // Leaves 15 of the 16 pixel bytes that the header announces.
    truncated.resize(truncated.size() - 1);
    EXPECT_FALSE(parseXwd(truncated));
}

TEST(PpmImage, readsPicturesWithCommentsAndFewerLevels) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; a plain literal would end at the first one when turned
    // into a string.
    const std::string pixels = "\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF"s;
    std::string error;
    std::optional<Image> image = parsePpm("P6\n# made by hand\n2 2\n255\n" + pixels, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}));

    // Spaces alone separate the fields, and the one after 15 ends the header. Each 0x0F is the
    // full level and becomes 255, so red and blue together give 0xF81F.
    std::optional<Image> fewerLevels = parsePpm("P6 1 1 15 \x0F\x00\x0F"s, &error);
    ASSERT_TRUE(fewerLevels) << error;
    EXPECT_EQ(fewerLevels->pixels, (std::vector<uint16_t>{0xF81F}));
}

TEST(PpmImage, refusesWhatIsNotACompletePicture) {
    using namespace std::string_literals;
    // The cases reach different checks of parsePpm: the signature, the header numbers, the sample
    // size, the side limit of 16384, the pixel length and the byte after the header.
    const std::string broken[] = {
        ""s,
        "P3\n1 1\n255\n0 0 0\n"s,                   // the text form
        "P6\n1\n"s,                                 // no height
        "P6\n1 1\n0\n\x00\x00\x00"s,                // no levels
        "P6\n1 1\n65535\n\x00\x00\x00\x00\x00\x00"s, // two bytes a sample
        "P6\n99999 1\n255\n"s,                      // wider than any screen
        "P6\n2 1\n255\n\x00\x00\x00\x00\x00"s,      // one byte short
        "P6\n1 1\n255"s,                            // nothing after the header
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes);
        // Declared inside the loop so that a reason left by an earlier case can't satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(parsePpm(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}
