// The XWD header is 25 big-endian 32-bit fields, then the window name, the colour map and the pixels.
#include "xwd_image.h"

#include <fstream>
#include <iterator>

namespace {

// Turns an XWD screen dump into an RGB565 image held in memory. The file reader loads all the
// bytes and passes them to the parser, which decodes the header into an array indexed by this
// enum, so the enumerators must keep the order of the fields in the file. The parser refuses
// versions, formats and sizes it cannot handle before it touches a pixel. Then it builds each
// pixel from its bytes, splits it by the header's colour masks and packs the three channels again.
// Refusals share one helper that fills in the optional reason and returns an empty result.
enum HeaderField {
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset, ByteOrder,
    BitmapUnit, BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass, RedMask, GreenMask,
    BlueMask, BitsPerRgb, ColormapEntries, ColorCount, FieldCount = 25
};

constexpr uint32_t zPixmap = 2;
constexpr size_t colormapEntrySize = 12;

uint32_t bigEndian32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and overwrite the higher bytes. The bytes 00 00 01 40 give 320.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// One channel of a pixel scaled to 8 bits.
uint32_t channel(uint32_t pixel, uint32_t mask) {
    // Without this return the search for the lowest set bit below would not end on an empty mask.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    int bits = 0;
    while (mask >> (shift + bits) & 1) ++bits;
    // For the mask 0x07E0 shift is 5 and bits is 6, so a full green gives 63, widened to 63 << 2 =
    // 252.
    uint32_t value = (pixel & mask) >> shift;
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

std::optional<Image> failure(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<Image> parseXwd(const std::string& bytes, std::string* error) {
    if (bytes.size() < FieldCount * 4) return failure(error, "shorter than an XWD header");
    uint32_t header[FieldCount];
    for (int i = 0; i < FieldCount; ++i) header[i] = bigEndian32(bytes, static_cast<size_t>(i) * 4);
    if (header[FileVersion] != 7) return failure(error, "not XWD version 7");
    if (header[PixmapFormat] != zPixmap) return failure(error, "not a ZPixmap dump");
    uint32_t bitsPerPixel = header[BitsPerPixel];
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return failure(error, "unsupported " + std::to_string(bitsPerPixel) + " bits per pixel");

    Image image;
    image.width = static_cast<int>(header[PixmapWidth]);
    image.height = static_cast<int>(header[PixmapHeight]);
    size_t bytesPerPixel = bitsPerPixel / 8;
    size_t bytesPerLine = header[BytesPerLine];
    // The header size field also covers the window name, so a size of 107 with 256 colours puts
    // the first pixel at 107 + 256 * 12 = 3179.
    size_t dataStart = header[HeaderSize] + static_cast<size_t>(header[ColorCount]) * colormapEntrySize;
    // Rows may carry padding, so the stated length only has to be large enough: 320 pixels of 32
    // bits need at least 1280 bytes.
    if (bytesPerLine < bytesPerPixel * image.width ||
        bytes.size() < dataStart + bytesPerLine * static_cast<size_t>(image.height))
        return failure(error, "pixel data shorter than the header says");

    bool mostSignificantFirst = header[ByteOrder] == 1;
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* line =
            reinterpret_cast<const unsigned char*>(bytes.data() + dataStart + bytesPerLine * static_cast<size_t>(y));
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = line + bytesPerPixel * static_cast<size_t>(x);
            uint32_t pixel = 0;
            // The bytes 12 34 become 0x1234 when the most significant comes first, and 0x3412
            // otherwise.
            for (size_t i = 0; i < bytesPerPixel; ++i)
                pixel |= static_cast<uint32_t>(p[i]) << (8 * (mostSignificantFirst ? bytesPerPixel - 1 - i : i));
            uint32_t red = channel(pixel, header[RedMask]);
            uint32_t green = channel(pixel, header[GreenMask]);
            uint32_t blue = channel(pixel, header[BlueMask]);
            image.pixels.push_back(static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3));
        }
    }
    return image;
}

std::optional<Image> readXwdFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return failure(error, "cannot open " + path);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseXwd(bytes, error);
}
