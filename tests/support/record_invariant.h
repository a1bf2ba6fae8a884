// The record's invariant: the live record drawn again gives exactly the text layer's cell pixels.
#pragma once

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "display/cell_record.h"
#include "display/surfaces.h"

// The first cell whose pixels the record does not give again, as "row r column c", or "" when every
// cell matches. Each pixel is first turned into its complement, so a cell the redraw leaves out differs
// too; the layer is left as it was.
inline std::string firstCellUnlikeRecord() {
    SDL_Surface* layer = textLayer;
    if (!layer || !lockIfNeeded(layer)) return "";
    auto* pixels = static_cast<Uint8*>(layer->pixels);
    const std::size_t bytes = static_cast<std::size_t>(layer->h) * layer->pitch;
    const std::vector<Uint8> kept(pixels, pixels + bytes);
    for (std::size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<Uint8>(~pixels[i]);
    unlockIfNeeded(layer);
    redrawRecordedScreen();
    std::string unlike;
    if (!lockIfNeeded(layer)) return "";
    for (int y = 0; y < rows * charHeight && unlike.empty(); ++y) {
        const std::size_t start = static_cast<std::size_t>(layerPixelRow(y)) * layer->pitch;
        if (std::memcmp(pixels + start, kept.data() + start, 2 * columns * charWidth) == 0) continue;
        for (int x = 0; x < columns * charWidth; ++x)
            if (std::memcmp(pixels + start + 2 * x, kept.data() + start + 2 * x, 2) != 0) {
                unlike = "row " + std::to_string(y / charHeight) + " column " + std::to_string(x / charWidth);
                break;
            }
    }
    std::memcpy(pixels, kept.data(), bytes);
    unlockIfNeeded(layer);
    return unlike;
}
