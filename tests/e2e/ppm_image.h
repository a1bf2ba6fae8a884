// Screenshots in the binary PPM format (P6, as qemu's screendump writes them), turned into RGB565 pixels.
#pragma once

#include <optional>
#include <string>

#include "xwd_image.h"

// Parses a P6 picture of at most 255 levels per channel; absent (with the reason) when it is not one.
std::optional<Image> parsePpm(const std::string& bytes, std::string* error = nullptr);
std::optional<Image> readPpmFile(const std::string& path, std::string* error = nullptr);
