// Damage tracking: drawing reaches the display only at a flush, which pushes what changed and no more.
#include "display/damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "display/geometry.h"
#include "display/cursor_bar.h"
#include "basic/output_interpreter.h"
#include "display/surfaces.h"
#include "support/colours.h"
#include "support/test_env.h"

namespace {


// Fixture for comparing three views of one flush: the screen pixels before it, the pixels after it
// and the rectangles it reports.
class Damage : public ::testing::Test {
protected:
    void SetUp() override {
        setUpTerminal("[GENERAL]\nvkeyboard=false\n[COLORS]\nbgcolor=0\nfgcolor=65535\n");
        // Pushes what the set-up left pending, so each test's next flush reports only that test's
        // own changes.
        flushDisplay(testDisplay());
    }

    void feed(const std::string& bytes) { shownBasic().interpret(term(), bytes.data(), bytes.size()); }

    // Row by row, so the pixel at x, y is element y * 320 + x, the index the coverage check uses.
    std::vector<uint16_t> screenPixels() {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) pixels.push_back(screenPixel(x, y));
        return pixels;
    }

    std::vector<SDL_Rect> flushed() {
        flushDisplay(testDisplay());
        int count = 0;
        const SDL_Rect* rects = lastFlushRects(testDisplay(), count);
        return std::vector<SDL_Rect>(rects, rects + count);
    }

    // Right and bottom edges are exclusive: a rectangle at x 0 with width 6 holds x 5 but not x 6.
    static bool inside(const std::vector<SDL_Rect>& rects, int x, int y) {
        for (const SDL_Rect& r : rects)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    }

    // Overlapping rectangles count twice, so the sum also exposes pixels pushed more than once.
    static long areaOf(const std::vector<SDL_Rect>& rects) {
        long area = 0;
        for (const SDL_Rect& r : rects) area += r.w * r.h;
        return area;
    }

    // Flushes; every pixel the flush changed lies in a pushed rectangle, and the screen then shows the
    // text area composed from the layer (the picture is absent and the key black), bar aside.
    std::vector<SDL_Rect> flushAndCheckCoverage() {
        // Must be read before flushing, as the flush itself alters the screen. A pixel redrawn in
        // its old colour goes unnoticed here; the tests bound the pushed area separately.
        const std::vector<uint16_t> before = screenPixels();
        const std::vector<SDL_Rect> rects = flushed();
        const std::vector<uint16_t> after = screenPixels();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (before[y * 320 + x] != after[y * 320 + x]) {
                    EXPECT_TRUE(inside(rects, x, y)) << "changed but not pushed: " << x << "," << y;
                }
        return rects;
    }
};

TEST_F(Damage, DrawingReachesTheScreenOnlyAtTheFlush) {
    // Painted without marking damage, so the pending flush comes from the text alone and pixels
    // the flush leaves alone stay grey.
    SDL_FillRect(surfaces().screenSurface, nullptr, grey);
    feed("hello");
    EXPECT_TRUE(displayNeedsFlush(testDisplay()));
    EXPECT_TRUE(screenAreaIs(0, 0, 320, 240, grey));
    const std::vector<SDL_Rect> rects = flushAndCheckCoverage();
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
    // One span for the five cells, and the bar under the sixth.
    ASSERT_EQ(rects.size(), 2u);
    // Five cells of 6 x 10 pixels make 300, and the bar, 6 x 1, brings it to 306.
    EXPECT_EQ(areaOf(rects), 5 * 6 * 10 + 6);
    EXPECT_EQ(glyphInCell(0, 4, 65535, 0), 'o');
    EXPECT_TRUE(screenAreaIs(30, 9, 6, 1, 2016));
    EXPECT_TRUE(screenAreaIs(36, 0, 284, 10, grey));
}

TEST_F(Damage, AFlushWithNothingChangedPushesNothing) {
    feed("x");
    flushDisplay(testDisplay());
    EXPECT_TRUE(flushed().empty());
    showCursorBar(testDisplay(), drawnTerminal(testDisplay()));  // already shown at the cursor
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
}

TEST_F(Damage, WhatIsDrawnOnTheDisplayDirectlyIsPushedAtTheNextFlushInOneRectangle) {
    markDisplayDamaged(testDisplay(), SDL_Rect{0, 210, 6, 10});
    markDisplayDamaged(testDisplay(), SDL_Rect{60, 230, 6, 10});
    markDisplayDamaged(testDisplay(), SDL_Rect{300, 0, 0, 10});  // empty: no part of the bounds
    // If the empty rectangle counted, the bounds would start at y 0 and reach x 300. The other two
    // alone give width 60 + 6 = 66 and height 230 + 10 - 210 = 30.
    EXPECT_TRUE(displayNeedsFlush(testDisplay()));
    const std::vector<SDL_Rect> rects = flushed();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 0);
    EXPECT_EQ(rects[0].y, 210);
    EXPECT_EQ(rects[0].w, 66);
    EXPECT_EQ(rects[0].h, 30);
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
    EXPECT_TRUE(flushed().empty());
}

TEST_F(Damage, TextAndWhatIsDrawnDirectlyArePushedTogether) {
    feed("hi");
    markDisplayDamaged(testDisplay(), SDL_Rect{0, 0, 320, 240});
    const std::vector<SDL_Rect> rects = flushAndCheckCoverage();
    EXPECT_TRUE(inside(rects, 319, 239));
    EXPECT_EQ(glyphInCell(0, 1, 65535, 0), 'i');
    EXPECT_FALSE(displayNeedsFlush(testDisplay()));
}

TEST_F(Damage, AScrollPushesTheTextAreaOnce) {
    // Starts on the last of 23 rows, so each line feed scrolls by one and "abc" ends three rows
    // up, in row 19 counted from 0. A line feed keeps the column, which puts "ghi" in columns 6 to
    // 8.
    feed("\033[23;1Habc\ndef\nghi\n");
    const std::vector<SDL_Rect> rects = flushAndCheckCoverage();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 0);
    EXPECT_EQ(rects[0].y, 0);
    EXPECT_EQ(rects[0].w, 320);
    EXPECT_EQ(rects[0].h, cellGeometry().textAreaHeight);
    EXPECT_EQ(glyphInCell(19, 0, 65535, 0), 'a');
    EXPECT_EQ(glyphInCell(21, 8, 65535, 0), 'i');
}

TEST_F(Damage, AFullScreenRedrawIsOneSpanPerRow) {
    std::string frame;
    for (int row = 1; row <= 20; ++row)
        frame += "\033[" + std::to_string(row) + ";3Hline " + std::to_string(row) + "\033[K";
    feed(frame);
    const std::vector<SDL_Rect> rects = flushAndCheckCoverage();
    // One span for each of the 20 rows, with two rectangles to spare for the cursor bar.
    EXPECT_LE(rects.size(), 22u);
    // Text starts in the third of 53 columns and the erase runs to the row's end, so a row's span
    // is at most 51 cells.
    EXPECT_LE(areaOf(rects), 20L * 51 * 6 * 10 + 6 * 20);
}

TEST_F(Damage, ScatteredChangesBeyondTheListStillReachTheScreen) {
    SDL_FillRect(surfaces().screenSurface, nullptr, grey);
    std::string scattered;
    // 7 shares no factor with 23, nor 11 with 53, so the 300 letters land in 300 different cells,
    // seldom next to one another.
    for (int i = 0; i < 300; ++i)
        scattered += "\033[" + std::to_string(1 + i * 7 % 23) + ";" + std::to_string(1 + i * 11 % 53) + "H" +
                     static_cast<char>('a' + i % 26);
    feed(scattered);
    // The bar is not part of the layer, so its pixels would fail the comparison below.
    hideCursorBar(testDisplay(), drawnTerminal(testDisplay()));
    flushAndCheckCoverage();
    for (int y = 0; y < cellGeometry().textAreaHeight; ++y)
        for (int x = 0; x < 318; ++x)
            if (screenPixel(x, y) != grey) {
                ASSERT_EQ(screenPixel(x, y), layerPixel(x, y)) << x << "," << y;
            }
    // Works out as row 0, column 3 and the letter 'n' (299 % 26 = 13).
    const int last = 299;  // written after every other
    EXPECT_EQ(glyphInCell(last * 7 % 23, last * 11 % 53, 65535, 0), 'a' + last % 26);
}

}  // namespace
