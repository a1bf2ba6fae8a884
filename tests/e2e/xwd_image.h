// Screenshots in the X Window Dump format (as written by xwd), turned into RGB565 pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels; // RGB565, row after row

    uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Parses a ZPixmap dump of 16, 24 or 32 bits per pixel; absent (with the reason) when it is not one.
std::optional<Image> parseXwd(const std::string& bytes, std::string* error = nullptr);
std::optional<Image> readXwdFile(const std::string& path, std::string* error = nullptr);
