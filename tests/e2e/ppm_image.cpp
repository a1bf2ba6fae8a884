// A P6 header is "P6", the width, the height and the largest level as decimal numbers, separated by
// whitespace and "#" comments up to the end of their line, then exactly one whitespace byte and the pixels.
#include "ppm_image.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace {

// A null error is allowed and drops the reason; a successful parse leaves the string as it was.
std::optional<Image> failure(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

void skipSpaceAndComments(const std::string& bytes, size_t& at) {
    while (at < bytes.size()) {
        // The line feed that ends a comment is left for the whitespace branch, so several comment
        // lines in a row are skipped too.
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        } else {
            return;
        }
    }
}

// A header number; absent when none stands there or it exceeds the limit.
std::optional<int> headerNumber(const std::string& bytes, size_t& at, int limit) {
    skipSpaceAndComments(bytes, at);
    if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at]))) return std::nullopt;
    long value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
        value = value * 10 + (bytes[at++] - '0');
        // Checking after each digit stops a long run of digits before value can overflow.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

std::optional<Image> parsePpm(const std::string& bytes, std::string* error) {
    if (bytes.compare(0, 2, "P6") != 0) return failure(error, "not a binary PPM picture");
    size_t at = 2;
    constexpr int sideLimit = 1 << 14;
    std::optional<int> width = headerNumber(bytes, at, sideLimit);
    std::optional<int> height = headerNumber(bytes, at, sideLimit);
    // The limit of 65535 lets two-byte samples through to their own error below; 0 is refused
    // because level() divides by it.
    std::optional<int> levels = headerNumber(bytes, at, 65535);
    if (!width || !height || !levels || *levels == 0) return failure(error, "a broken PPM header");
    if (*levels > 255) return failure(error, "unsupported 16-bit PPM samples");
    if (at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at])))
        return failure(error, "a broken PPM header");
    // One byte is skipped here, not a run of whitespace, since the first pixel byte may itself
    // equal a space or '#'.
    ++at;
    size_t count = static_cast<size_t>(*width) * static_cast<size_t>(*height);
    // at never passes the end, so the subtraction can't wrap. With sides up to 16384, count * 3 is
    // at most 805306368. Bytes after the last pixel are ignored.
    if (bytes.size() - at < count * 3) return failure(error, "pixel data shorter than the header says");

    Image image;
    image.width = *width;
    image.height = *height;
    image.pixels.reserve(count);
    // Stretches 0..levels to 0..255: with 15 levels, a sample of 15 gives 15 * 255 / 15 = 255.
    auto level = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]) * 255u / static_cast<unsigned>(*levels); };
    for (size_t p = 0; p < count; ++p) {
        unsigned red = level(3 * p), green = level(3 * p + 1), blue = level(3 * p + 2);
        // Keeps the top 5, 6 and 5 bits: a red of 255 becomes 31, which lands in the word as
        // 0xF800.
        image.pixels.push_back(static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3));
    }
    return image;
}

std::optional<Image> readPpmFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return failure(error, "cannot open " + path);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parsePpm(bytes, error);
}
