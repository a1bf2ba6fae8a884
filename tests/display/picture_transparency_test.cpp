// A background picture with an alpha channel or a colour key is flattened over the text background when it
// loads, so the display shows the same pixels however often a rectangle is composed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "basic/output_interpreter.h"
#include "display/surfaces.h"
#include "support/test_env.h"

namespace {

constexpr int textBackground = 0x4208;

std::string halfAlphaPicture() { return ZARNAK_SOURCE_DIR "/tests/fixtures/half_alpha.png"; }
std::string keyedPicture() { return writeColourKeyedPicture(320, 240); }

// What the flattened picture shows at (x, y), or -1 where it is a blend of picture and background. The
// RGBA picture is fully transparent from x 304 on and half transparent below its ten opaque top rows.
int halfAlphaPixel(int x, int) { return x >= 304 ? textBackground : -1; }
int keyedPixel(int x, int y) {
    const int colour = colourKeyedPictureAt(x, y);
    return colour < 0 ? textBackground : colour;
}

struct PictureCase {
    const char* name;
    std::string (*write)();
    int (*flattenedAt)(int x, int y);
};

const PictureCase pictures[] = {{"rgba_png_half_alpha", halfAlphaPicture, halfAlphaPixel},
                                {"colour_keyed_xpm", keyedPicture, keyedPixel}};

void PrintTo(const PictureCase& picture, std::ostream* out) { *out << picture.name; }

class TransparentPicture : public testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        setUpTerminal("[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=" + std::to_string(textBackground) +
                      "\nbackground=" + GetParam().write() + "\n");
        ASSERT_NE(surfaces().backgroundSurface, nullptr);
    }

    // Text written, partly erased and written again, on every row, then flushed without the bar.
    void drawAndErase() {
        std::string text;
        for (int row = 1; row <= cellGeometry().rows; ++row)
            text += "\033[" + std::to_string(row) + ";1H" + std::string(cellGeometry().columns - 1, 'M');
        text += "\033[4;1H\033[J\033[1;20H\033[Kshown \033[41mred\033[0m";
        shownBasic().interpret(term(), text.data(), text.size());
        hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
        flushDisplay(testDisplay());
    }

    // Every pixel of the display where no text lies over the picture shows the flattened picture, where
    // that is known exactly.
    void expectFlattenedPictureUnderTransparentText() {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int expected = GetParam().flattenedAt(x, y);
                const bool underText = y < cellGeometry().textAreaHeight && layerPixel(x, y) != textBackground;
                if (expected >= 0 && !underText) {
                    ASSERT_EQ(screenPixel(x, y), expected) << x << "," << y;
                }
            }
    }

    static std::vector<uint16_t> screenPixels() {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) pixels.push_back(screenPixel(x, y));
        return pixels;
    }
};

TEST_P(TransparentPicture, IsShownFlattenedOverTheTextBackgroundWhenItLoads) {
    expectFlattenedPictureUnderTransparentText();
}

TEST_P(TransparentPicture, ShowsTheFlattenedPictureWhereErasedTextWas) {
    drawAndErase();
    expectFlattenedPictureUnderTransparentText();
}

TEST_P(TransparentPicture, ComposingARectangleAgainChangesNoPixel) {
    drawAndErase();
    const std::vector<uint16_t> composed = screenPixels();
    composeRect(surfaces(), SDL_Rect{0, 0, 320, static_cast<Uint16>(cellGeometry().textAreaHeight)});
    composeRect(surfaces(), SDL_Rect{10, 20, 100, 30});
    EXPECT_EQ(screenPixels(), composed);
}

TEST_P(TransparentPicture, ComposingEachChangeAtOnceGivesTheScreenOfOneFlush) {
    const std::string text = "ls -l\r\n\033[7mtotal 3\033[0m\r\nfile\bX\033[3;5H\033[K\033[2;1H\033[2P\033[L";
    shownBasic().interpret(term(), text.data(), text.size());
    flushDisplay(testDisplay());
    const std::vector<uint16_t> once = screenPixels();
    SetUp();
    for (char byte : text) {
        shownBasic().interpret(term(), &byte, 1);
        flushDisplay(testDisplay());
    }
    EXPECT_EQ(screenPixels(), once);
}

TEST_P(TransparentPicture, IsOpaqueInTheDisplaysFormat) {
    EXPECT_EQ(surfaces().backgroundSurface->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), 0u);
    EXPECT_EQ(surfaces().backgroundSurface->format->BitsPerPixel, surfaces().screenSurface->format->BitsPerPixel);
    EXPECT_EQ(surfaces().backgroundSurface->format->Rmask, surfaces().screenSurface->format->Rmask);
    EXPECT_EQ(surfaces().backgroundSurface->format->Gmask, surfaces().screenSurface->format->Gmask);
    EXPECT_EQ(surfaces().backgroundSurface->format->Bmask, surfaces().screenSurface->format->Bmask);
    EXPECT_EQ(surfaces().backgroundSurface->w, 320);
    EXPECT_EQ(surfaces().backgroundSurface->h, 240);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TransparentPicture, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
