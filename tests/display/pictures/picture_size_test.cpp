// The size a picture's header claims, against what SDL_image decodes from real files and against headers
// made to claim more than their bytes hold.
#include "display/picture_size.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "picture_files.h"
#include "support/test_env.h"

namespace {

// Compares the size read from a picture's header with known sizes. One table writes real pictures
// and checks the claimed size against both the expected one and the surface SDL_image decodes. The
// other holds hand-built bytes, several of them cut short or out of order, and expects either a
// size or none. Each row of a table becomes a test under its own name, and a last plain test
// covers paths that cannot be read as a file.
std::uint32_t pattern(int x, int y) { return static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201); }

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The saved BMP with its height stored negative, as a picture stored top down has it.
std::string topDownBmp() {
    const std::string bottomUp = writePictureFile(29, 13, 0x07E0);
    std::string bytes = readAll(bottomUp);
    const std::int32_t height = -13;
    // The height lies at offset 22, least significant byte first: -13 is 0xFFFFFFF3 and is stored
    // as F3 FF FF FF. The pixel rows stay in their old order, which is enough here because only
    // sizes are compared.
    for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<char>((static_cast<std::uint32_t>(height) >> (8 * i)) & 0xFF);
    return writeTempFile(bytes, "top_down.bmp");
}

// The writer is a plain function pointer, so the table creates no files when it is initialised;
// the file is made when its test runs. The lambdas convert to it because they capture nothing.
struct RealPicture {
    const char* name;
    std::string (*write)();
    PictureSize size;
};

const RealPicture realPictures[] = {
    {"png", [] {
         // The empty file is made only for its path; the writer then opens the same path and
         // replaces the content.
         const std::string path = writeTempFile("", "picture.png");
         writePngFile(path, 37, 23, pattern);
         return path;
     }, {37, 23}},
    {"jpeg", [] {
         const std::string path = writeTempFile("", "picture.jpg");
         writeJpegFile(path, 41, 17);
         return path;
     }, {41, 17}},
    // SDL_image decodes the first image, which here is larger than the logical screen.
    {"gif_image_larger_than_its_screen", [] {
         const std::string path = writeTempFile("", "picture.gif");
         writeGifFile(path, 5, 2, 7, 3);
         return path;
     }, {7, 3}},
    {"bmp_bottom_up", [] { return writePictureFile(29, 13, 0x07E0); }, {29, 13}},
    {"bmp_top_down", topDownBmp, {29, 13}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const RealPicture& picture, std::ostream* out) { *out << picture.name; }

class RealPictureSize : public testing::TestWithParam<RealPicture> {};

TEST_P(RealPictureSize, IsWhatSdlImageDecodes) {
    const std::string path = GetParam().write();
    const std::optional<PictureSize> claimed = readPictureSize(path);
    // Stops the test here when there is no size, since the lines below dereference the optional.
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->width, GetParam().size.width);
    EXPECT_EQ(claimed->height, GetParam().size.height);
    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    EXPECT_EQ(static_cast<std::uint32_t>(decoded->w), claimed->width);
    EXPECT_EQ(static_cast<std::uint32_t>(decoded->h), claimed->height);
    SDL_FreeSurface(decoded);
}

// The generated names may hold only letters, digits and underscores and must be unique within the
// suite, so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Formats, RealPictureSize, testing::ValuesIn(realPictures),
                         [](const testing::TestParamInfo<RealPicture>& info) { return std::string(info.param.name); });

// Takes ints so that values above 127, such as 0x89, can stand beside letters without a cast; in a
// list of char they would be narrowing errors where char is signed. Zero bytes are kept.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// This and the next constant must stay above the table that uses them, because globals in one file
// are initialised in the order of their definitions.
const std::string pngSignature = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
// The low three bits of 0x81 are 1, which means 2^(1+1) = 4 colours of three bytes each, hence the
// 12 zero bytes after the screen header.
const std::string gifScreen = "GIF89a" + bytes({1, 0, 1, 0, 0x81, 0, 0}) + std::string(12, '\0');  // 4 colours

struct ClaimedCase {
    const char* name;
    std::string file;
    std::optional<PictureSize> size;
};

// Byte order and field order differ by format. PNG and JPEG store the high byte first, and JPEG
// puts the height before the width: 0x7530, 0x4E20 is 30000 high and 20000 wide. GIF and BMP store
// the low byte first. The negative BMP height 0xFFFFF448 is -3000 and is expected as 3000.
const ClaimedCase claimedCases[] = {
    {"png_16000_by_16000", pngSignature + bytes({0, 0, 0, 13}) + "IHDR" + bytes({0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80}),
     PictureSize{16000, 16000}},
    {"png_cut_inside_ihdr", pngSignature + bytes({0, 0, 0, 13}) + "IHDR" + bytes({0, 0, 0x3E}), std::nullopt},
    {"png_first_chunk_not_ihdr", pngSignature + bytes({0, 0, 0, 13}) + "IDAT" + bytes({0, 0, 1, 0, 0, 0, 1, 0}),
     std::nullopt},
    // APP0 and a comment skipped by their lengths, fill bytes before a marker, then a progressive frame.
    {"jpeg_progressive_after_segments",
     bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xFE, 0, 3, 'x', 0xFF, 0xFF, 0xFF, 0xC2, 0, 11, 8, 0x75,
            0x30, 0x4E, 0x20, 1, 1, 0x11, 0}),
     PictureSize{20000, 30000}},
    // C4 (Huffman tables) lies among the frame headers' codes but is none.
    {"jpeg_huffman_table_before_the_frame",
     bytes({0xFF, 0xD8, 0xFF, 0xC4, 0, 7, 0x10, 0x00, 0x0F, 0x00, 0x0F, 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3, 1, 1, 0x11,
            0}),
     PictureSize{3, 2}},
    {"jpeg_scan_before_any_frame", bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3}),
     std::nullopt},
    {"jpeg_segment_longer_than_the_file", bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0}), std::nullopt},
    {"jpeg_garbage_after_the_start", bytes({0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), std::nullopt},
    // A colour table, a comment of two sub-blocks, then the image: 65535 by 65535.
    {"gif_after_table_and_extension",
     gifScreen + bytes({0x21, 0xFE, 2, 'a', 'b', 1, 'c', 0, 0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}),
     PictureSize{65535, 65535}},
    {"gif_without_an_image", gifScreen + bytes({0x3B}), std::nullopt},
    {"gif_extension_cut_short", gifScreen + bytes({0x21, 0xFE, 200, 'a'}), std::nullopt},
    {"bmp_os2_core_header",
     "BM" + std::string(12, '\0') + bytes({12, 0, 0, 0, 0x10, 0x27, 0x20, 0x4E, 1, 0, 24, 0}),
     PictureSize{10000, 20000}},
    {"bmp_negative_height",
     "BM" + std::string(12, '\0') + bytes({40, 0, 0, 0, 0xA0, 0x0F, 0, 0, 0x48, 0xF4, 0xFF, 0xFF}),
     PictureSize{4000, 3000}},
    {"bmp_cut_short", "BM" + std::string(12, '\0') + bytes({40, 0, 0, 0, 0xA0}), std::nullopt},
    {"xpm_not_read", "/* XPM */\nstatic char* p[] = {\"99999 99999 1 1\"};\n", std::nullopt},
    {"empty_file", "", std::nullopt},
};

void PrintTo(const ClaimedCase& claimed, std::ostream* out) { *out << claimed.name; }

class ClaimedSize : public testing::TestWithParam<ClaimedCase> {};

// The files with an expected size end before any picture data, so a reader that needed to decode
// pixels would fail here.
TEST_P(ClaimedSize, IsReadFromTheHeaderAlone) {
    const std::optional<PictureSize> size = readPictureSize(writeTempFile(GetParam().file, "picture"));
    ASSERT_EQ(size.has_value(), GetParam().size.has_value());
    // Both sides agree by now, so an absent size also means that none was expected and there is
    // nothing to compare.
    if (!size) return;
    EXPECT_EQ(size->width, GetParam().size->width);
    EXPECT_EQ(size->height, GetParam().size->height);
}

INSTANTIATE_TEST_SUITE_P(Headers, ClaimedSize, testing::ValuesIn(claimedCases),
                         [](const testing::TestParamInfo<ClaimedCase>& info) { return std::string(info.param.name); });

// The parameterised suite is registered as Headers/ClaimedSize, so this plain test can use the
// bare name beside it.
TEST(ClaimedSize, OfAFileThatCannotBeOpenedIsAbsent) {
    EXPECT_FALSE(readPictureSize("/nonexistent/picture.png"));
    std::string directory = writeTempFile("", "placeholder");
    // Cutting the file name off leaves a directory that exists. On Linux a directory can be opened
    // for reading and fails only at the first read, which makes this a different case from the
    // missing path.
    directory.erase(directory.rfind('/'));
    EXPECT_FALSE(readPictureSize(directory));
}

}  // namespace
