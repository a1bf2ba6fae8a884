// The scaled window: GENERAL scale read within its limits, screen rectangles shown as squares of window
// pixels and nothing else of the window touched, and window positions taken back to screen pixels.
#include "display/window_scale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "config/config.h"
#include "display/surfaces.h"
#include "support/test_env.h"

namespace {

TEST(ScaleValue, isOneToFourAndOneForAnythingElse) {
    const struct {
        const char* value;
        int scale;
    } cases[] = {{nullptr, 1}, {"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 4}, {"400", 4},
                 {"0", 1},    {"-2", 1}, {"2x", 1}, {"two", 1},
                 // Read as strtol reads a number, as the other counts are: a leading space is skipped.
                 {" 2", 2}};
    for (const auto& c : cases) EXPECT_EQ(scaleOf(c.value), c.scale) << (c.value ? c.value : "absent");
}

Uint16 pixelOf(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

void setPixel(SDL_Surface* surface, int x, int y, Uint16 colour) {
    reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] = colour;
}

class ScaledWindow : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        setUpTerminal();
        surfaces.window = SDL_SetVideoMode(320 * GetParam(), 240 * GetParam(), 16, 0);
        ASSERT_NE(surfaces.window, nullptr);
        surfaces.screenSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
        ASSERT_NE(surfaces.screenSurface, nullptr);
        surfaces.scale = GetParam();
    }
    void TearDown() override {
        SDL_FreeSurface(surfaces.screenSurface);
        // The display as the other tests know it: the video mode just set replaced its surface.
        testDisplay().surfaces.screenSurface = SDL_SetVideoMode(320, 240, 16, 0);
    }
    Surfaces surfaces;
};

TEST_P(ScaledWindow, showsEachScreenPixelOfTheRectanglesAsASquareAndNothingElse) {
    const int scale = GetParam();
    SDL_Surface* window = surfaces.window;
    SDL_Surface* screen = surfaces.screenSurface;
    SDL_FillRect(window, nullptr, 0x1234);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) setPixel(screen, x, y, static_cast<Uint16>(x * 7 + y * 331));
    // One inside, one reaching past the bottom right corner, which is clipped there.
    const SDL_Rect rects[] = {{10, 20, 5, 3}, {315, 236, 20, 20}};
    showScreenRects(surfaces, 2, rects);
    for (int y = 0; y < 240 * scale; ++y)
        for (int x = 0; x < 320 * scale; ++x) {
            const int sx = x / scale;
            const int sy = y / scale;
            const bool inside = (sx >= 10 && sx < 15 && sy >= 20 && sy < 23) || (sx >= 315 && sy >= 236);
            ASSERT_EQ(pixelOf(window, x, y), inside ? pixelOf(screen, sx, sy) : 0x1234) << x << "," << y;
        }
    EXPECT_EQ(screenCoordinate(surfaces, 100 * scale), 100);
    EXPECT_EQ(screenCoordinate(surfaces, 100 * scale + scale - 1), 100);
    EXPECT_EQ(screenCoordinate(surfaces, 320 * scale - 1), 319);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWindow, testing::Values(2, 3, 4));

TEST(UnscaledWindow, takesPositionsAsTheyAre) {
    Surfaces surfaces;
    surfaces.scale = 3;  // without a window the scale means nothing
    EXPECT_EQ(screenCoordinate(surfaces, 201), 201);
}

}  // namespace
