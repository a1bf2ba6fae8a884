// Whether a cell of a screenshot shows a code point's glyph of the Unicode fonts, white on black.
#pragma once

#include <string>

#include "display/unicode_fonts.h"
#include "screen_text.h"
#include "xwd_image.h"

bool cellShows(const Image& image, const CellGeometry& geometry, int row, int column, char32_t codePoint,
               const UnicodeFontTable& font);
// Each code point of text from column 0 of the row, blanks skipped.
bool rowShowsGlyphs(const Image& image, const CellGeometry& geometry, int row, const std::u32string& text,
                    const UnicodeFontTable& font);
