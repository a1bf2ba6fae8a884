// The size a picture file's header claims, read without decoding the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct PictureSize {
    std::uint32_t width;
    std::uint32_t height;
};

// The width and height of a PNG (IHDR), JPEG (the frame header, SOF0 to SOF15), GIF (the first image's
// descriptor, the part SDL_image decodes) or BMP (the info header) file. Absent for any other format, a
// file that cannot be read or a header too short to tell.
std::optional<PictureSize> readPictureSize(const std::string& path);
