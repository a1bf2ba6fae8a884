// Composing the text layer onto the display without a picture: the pixels SDL's fill and colour-keyed blit
// give, whatever the layer holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/surfaces.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

struct ComposeCase {
    const char* name;
    int background;  // COLORS bgcolor: the fill and the layer's colour key
    SDL_Rect rect;
};

const ComposeCase cases[] = {
    {"WholeTextAreaBlackKey", 0, {0, 0, 320, 0}},
    {"WholeTextAreaGreyKey", 0x4208, {0, 0, 320, 0}},
    {"OneCell", 0x4208, {42, 50, 6, 10}},
    {"SpanOfManyRows", 0xFFFF, {7, 120, 200, 45}},
    {"CursorBarRow", 0, {300, 9, 6, 1}},
};

// The layer in random pixels, about a third of them the key.
void scribbleOnTheLayer(Uint16 key) {
    std::mt19937 generator(4242);
    std::uniform_int_distribution<int> pixel(0, 0xFFFF);
    for (int y = 0; y < surfaces().textLayer->h; ++y) {
        SDL_Surface* layer = surfaces().textLayer;
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(layer->pixels) + y * layer->pitch);
        for (int x = 0; x < surfaces().textLayer->w; ++x)
            row[x] = pixel(generator) % 3 == 0 ? key : static_cast<Uint16>(pixel(generator));
    }
}

// What the display shows at rect when SDL fills it with the background colour and blits the layer over it
// with its colour key, row by row.
std::vector<Uint16> composedBySdl(const SDL_Rect& rect) {
    SDL_Surface* reference = SDL_ConvertSurface(surfaces().screenSurface, surfaces().screenSurface->format,
                                                surfaces().screenSurface->flags);
    SDL_Rect fill = rect;
    SDL_FillRect(reference, &fill, static_cast<Uint32>(settings.defaultBgColour & 0xFFFF));
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        SDL_Rect source{rect.x, static_cast<Sint16>((y)), rect.w, 1};
        SDL_Rect destination{rect.x, static_cast<Sint16>(y), rect.w, 1};
        SDL_UpperBlit(surfaces().textLayer, &source, reference, &destination);
    }
    std::vector<Uint16> pixels;
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            pixels.push_back(*reinterpret_cast<Uint16*>(static_cast<Uint8*>(reference->pixels) +
                                                        y * reference->pitch + x * 2));
    SDL_FreeSurface(reference);
    return pixels;
}

std::vector<Uint16> screenAt(const SDL_Rect& rect) {
    std::vector<Uint16> pixels;
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x) pixels.push_back(screenPixel(x, y));
    return pixels;
}

class ComposeWithoutPicture : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeWithoutPicture, ShowsWhatSdlsKeyedBlitShows) {
    const ComposeCase& c = GetParam();
    settings = setUpTerminal("[GENERAL]\nvkeyboard=true\n[COLORS]\nbgcolor=" + std::to_string(c.background) + "\n");
    ASSERT_EQ(surfaces().backgroundSurface, nullptr);
    SDL_Rect rect = c.rect;
    if (rect.h == 0) rect.h = static_cast<Uint16>(cellGeometry().textAreaHeight);
    scribbleOnTheLayer(static_cast<Uint16>(c.background));
    // The screen holds something else before, so a pixel left alone shows.
    SDL_FillRect(surfaces().screenSurface, nullptr, 0x1234);
    const std::vector<Uint16> expected = composedBySdl(rect);
    composeRect(surfaces(), rect);
    EXPECT_EQ(screenAt(rect), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeWithoutPicture, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ComposeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
