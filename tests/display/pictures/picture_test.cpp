// The background picture keeps only the top-left 320x240 the display shows, pixel for pixel as the whole
// picture would show it, and a picture that claims more pixels than the bound is refused before decoding.
#include "display/picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/surfaces.h"
#include "picture_files.h"
#include "support/test_env.h"

namespace {

// Checks what is kept of a background picture and when one is refused. The first suite writes a
// PNG, sets the terminal up with it as background and compares the kept surface and then the
// screen with the colours the picture was written from. The second gives the same file to the
// check alone and to the loader, and wants the same reason from both. Tests that use the surfaces
// call setUpTerminal first.
constexpr int textBackground = 0x4208;
constexpr std::uint32_t outsideTheDisplay = 0x808080;

// Every pixel of the display's part differs from its neighbours; the rest is one colour, so even a
// photo's size compresses to little.
std::uint32_t photoPixel(int x, int y) {
    if (x >= 320 || y >= 240) return outsideTheDisplay;
    // The masks wrap each channel at 256. At (10, 3) the channels are 73, 9 and 30, so the colour
    // is 0x49091E, which the display shows as 0x4843.
    return static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16 | static_cast<std::uint32_t>((x ^ y) & 0xFF) << 8 |
           static_cast<std::uint32_t>((x * y) & 0xFF);
}

struct PictureShape {
    const char* name;
    int width;
    int height;
};

// The shapes exceed the display in both directions, match it, fall short of it, or exceed it in
// one direction only, so each axis is cut on its own: 1000x100 keeps 320x100 and 200x1000 keeps
// 200x240. The largest has 12000000 pixels, still under the bound of 16777216.
const PictureShape shapes[] = {
    {"photo_4000x3000", 4000, 3000}, {"screen_320x240", 320, 240}, {"small_100x50", 100, 50},
    {"wide_1000x100", 1000, 100},    {"tall_200x1000", 200, 1000},
};

void PrintTo(const PictureShape& shape, std::ostream* out) { *out << shape.name; }

class ShownPart : public testing::TestWithParam<PictureShape> {};

TEST_P(ShownPart, IsAllThatIsKeptAndTheDisplayShowsItPixelForPixel) {
    const PictureShape& shape = GetParam();
    const std::string path = writeTempFile("", "picture.png");
    writePngFile(path, shape.width, shape.height, photoPixel);
    // The picture must be on disk before this call, which loads it as the background.
    setUpTerminal("[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=" + std::to_string(textBackground) +
                  "\nbackground=" + path + "\n");
    ASSERT_NE(surfaces().backgroundSurface, nullptr);
    const int keptWidth = std::min(shape.width, 320);
    const int keptHeight = std::min(shape.height, 240);
    EXPECT_EQ(surfaces().backgroundSurface->w, keptWidth);
    EXPECT_EQ(surfaces().backgroundSurface->h, keptHeight);
    EXPECT_EQ(surfaces().backgroundSurface->format->BitsPerPixel, 16);

    // Without the bar and the keyboard, nothing is drawn over the pixels compared below.
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushDisplay(testDisplay());
    for (int y = 0; y < keptHeight; ++y)
        for (int x = 0; x < keptWidth; ++x) {
            // An assertion rather than an expectation, so a wrong picture stops at its first bad
            // pixel instead of reporting up to 76800 of them.
            ASSERT_EQ(screenPixel(x, y), rgb565(photoPixel(x, y))) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShownPart, testing::ValuesIn(shapes),
                         [](const testing::TestParamInfo<PictureShape>& info) { return std::string(info.param.name); });

// Builds only the start of a PNG, up to the end of the IHDR fields, with no checksum and no
// picture data. The claimed size can be read, but no picture can be decoded from it.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string header = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\x0D", 4) + "IHDR";
    // PNG stores the high byte first: 4096 goes out as 00 00 10 00.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((value >> shift) & 0xFF);
    return writeTempFile(header + std::string("\x08\x02\0\0\0", 5), "claims.png");
}

// A PNM bitmap: SDL_image reads it, but its header is not read before, so the bound holds after decoding.
std::string bitmapOf(int width, int height) {
    // One bit per pixel, each row rounded up to whole bytes: 4096 pixels take 512 bytes, while 9
    // would take 2. Even the bitmap just over the bound is therefore only about 2 MB.
    const std::size_t rowBytes = static_cast<std::size_t>(width + 7) / 8;
    return writeTempFile("P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                             std::string(rowBytes * static_cast<std::size_t>(height), '\x55'),
                         "bitmap.pbm");
}

struct RefusalCase {
    const char* name;
    std::string (*write)();
    const char* problem;  // nullptr: not refused for its size
};

// The bound is 4096 * 4096 = 16777216, and one more column makes 16781312. For the largest claim a
// 32-bit product would wrap round to 1 and pass, so the count has to be made in a wider type.
const RefusalCase refusals[] = {
    {"png_claiming_16000x16000", [] { return pngClaiming(16000, 16000); },
     "16000x16000 pixels, more than 16777216"},
    {"png_claiming_one_pixel_too_many", [] { return pngClaiming(4097, 4096); },
     "4097x4096 pixels, more than 16777216"},
    {"png_claiming_a_width_no_pixel_count_holds", [] { return pngClaiming(0xFFFFFFFF, 0xFFFFFFFF); },
     "4294967295x4294967295 pixels, more than 16777216"},
    // At the bound the header lets it through to the decoder, which finds no picture data.
    {"png_claiming_the_bound", [] { return pngClaiming(4096, 4096); }, nullptr},
    {"bitmap_one_row_too_many", [] { return bitmapOf(4096, 4097); }, "4096x4097 pixels, more than 16777216"},
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

class PictureBound : public testing::TestWithParam<RefusalCase> {};

TEST_P(PictureBound, RefusesMorePixelsWithTheReason) {
    const std::string path = GetParam().write();
    // Asked before this test sets the terminal up, and compared at the end with the loader's own
    // reason, so the two cannot drift apart.
    const std::string checked = pictureProblem(path);
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    std::string problem;
    SDL_Surface* picture = loadOpaquePicture(surfaces(), path, textBackground, &problem);
    EXPECT_EQ(picture, nullptr);
    if (GetParam().problem) {
        EXPECT_EQ(problem, GetParam().problem);
    } else {
        // The load must still fail with some reason, but not with the one about size.
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(problem.find("pixels, more than"), std::string::npos) << problem;
    }
    EXPECT_EQ(checked, problem);
}

INSTANTIATE_TEST_SUITE_P(Claims, PictureBound, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(PictureBound, APictureOfExactlyTheBoundLoads) {
    const std::string path = bitmapOf(4096, 4096);
    EXPECT_EQ(pictureProblem(path), "");
    setUpTerminal("[GENERAL]\nvkeyboard=false\n");
    // A marker value: a successful load must leave the caller's string as it was.
    std::string problem = "untouched";
    SDL_Surface* picture = loadOpaquePicture(surfaces(), path, textBackground, &problem);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 320);
    EXPECT_EQ(picture->h, 240);
    EXPECT_EQ(problem, "untouched");
    // The loaded surface belongs to the caller, who has to free it.
    SDL_FreeSurface(picture);
}

TEST(PictureBound, AMissingPictureGivesSdlImagesReason) {
    EXPECT_NE(pictureProblem("/nonexistent/picture.png").find("/nonexistent/picture.png"), std::string::npos);
}

}  // namespace
