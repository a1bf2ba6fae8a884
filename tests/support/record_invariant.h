// The model's invariant: the shown terminal drawn afresh gives exactly the pixels that the drawing frame by
// frame left in the text layer.
#pragma once

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"

// The first cell of display whose pixels a fresh drawing of the model does not give again, as "row r
// column c", or "" when every cell (and the strip right of the cells) matches. The frame's drawing is
// brought up to date first; each pixel is then turned into its complement, so a cell the fresh drawing
// leaves out differs too; the layer is left as it was.
inline std::string firstCellUnlikeModel(Display& display) {
    SDL_Surface* layer = display.surfaces.textLayer;
    const CellGeometry& cells = display.geometry;
    drawTerminalChanges(display);
    if (!layer || !lockIfNeeded(layer)) return "";
    auto* pixels = static_cast<Uint8*>(layer->pixels);
    const std::size_t bytes = static_cast<std::size_t>(layer->h) * layer->pitch;
    const std::vector<Uint8> kept(pixels, pixels + bytes);
    for (std::size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<Uint8>(~pixels[i]);
    unlockIfNeeded(layer);
    redrawTerminal(display);
    std::string unlike;
    if (!lockIfNeeded(layer)) return "";
    for (int y = 0; y < cells.rows * cells.charHeight && unlike.empty(); ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * layer->pitch;
        if (std::memcmp(pixels + start, kept.data() + start, 2 * layer->w) == 0) continue;
        for (int x = 0; x < layer->w; ++x)
            if (std::memcmp(pixels + start + 2 * x, kept.data() + start + 2 * x, 2) != 0) {
                unlike = "row " + std::to_string(y / cells.charHeight) + " column " +
                         std::to_string(x / cells.charWidth);
                break;
            }
    }
    std::memcpy(pixels, kept.data(), bytes);
    unlockIfNeeded(layer);
    return unlike;
}
