// A picture's size from the few bytes of its header that hold it, so a picture that would need more
// memory than the device has is refused before a decoder allocates it.
#include "display/picture_size.h"

#include <stdio.h>

#include <cstring>
#include <memory>

namespace {

using Bytes = unsigned char;

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool readBytes(FILE* file, Bytes* into, std::size_t count) { return fread(into, 1, count, file) == count; }

std::uint32_t bigEndian16(const Bytes* at) { return static_cast<std::uint32_t>(at[0] << 8 | at[1]); }
std::uint32_t bigEndian32(const Bytes* at) { return bigEndian16(at) << 16 | bigEndian16(at + 2); }
std::uint32_t littleEndian16(const Bytes* at) { return static_cast<std::uint32_t>(at[1] << 8 | at[0]); }
std::uint32_t littleEndian32(const Bytes* at) { return littleEndian16(at + 2) << 16 | littleEndian16(at); }

// A signed 32-bit field: a BMP stored top down has a negative height.
std::uint32_t magnitude(std::uint32_t field) {
    const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(field));
    return static_cast<std::uint32_t>(value < 0 ? -value : value);
}

// The signature, then IHDR: its length, its name, the width and the height.
std::optional<PictureSize> pngSize(FILE* file) {
    Bytes header[24];
    if (fseek(file, 0, SEEK_SET) != 0 || !readBytes(file, header, sizeof header) ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return PictureSize{bigEndian32(header + 16), bigEndian32(header + 20)};
}

// Markers after the start of image until a frame header; every other segment is skipped by its length.
std::optional<PictureSize> jpegSize(FILE* file) {
    if (fseek(file, 2, SEEK_SET) != 0) return std::nullopt;
    for (;;) {
        int byte = fgetc(file);
        if (byte != 0xFF) return std::nullopt;
        int marker;
        do marker = fgetc(file);
        while (marker == 0xFF);  // fill bytes
        if (marker == EOF) return std::nullopt;
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        if (standalone) continue;
        // The end of the image, or its scan, before any frame header: nothing tells the size.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        Bytes length[2];
        if (!readBytes(file, length, 2) || bigEndian16(length) < 2) return std::nullopt;
        // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) share the frame headers' range.
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            Bytes frame[5];  // precision, height, width
            if (!readBytes(file, frame, sizeof frame)) return std::nullopt;
            return PictureSize{bigEndian16(frame + 3), bigEndian16(frame + 1)};
        }
        if (fseek(file, static_cast<long>(bigEndian16(length)) - 2, SEEK_CUR) != 0) return std::nullopt;
    }
}

// Past the screen descriptor and its colour table, extensions skipped block by block, to the first image.
std::optional<PictureSize> gifSize(FILE* file) {
    Bytes screen[7];
    if (fseek(file, 6, SEEK_SET) != 0 || !readBytes(file, screen, sizeof screen)) return std::nullopt;
    const long colourTable = (screen[4] & 0x80) ? 3L * (2L << (screen[4] & 7)) : 0;
    if (fseek(file, colourTable, SEEK_CUR) != 0) return std::nullopt;
    for (;;) {
        int introducer = fgetc(file);
        if (introducer == 0x2C) {
            Bytes image[8];  // left, top, width, height
            if (!readBytes(file, image, sizeof image)) return std::nullopt;
            return PictureSize{littleEndian16(image + 4), littleEndian16(image + 6)};
        }
        if (introducer != 0x21 || fgetc(file) == EOF) return std::nullopt;
        for (int blockSize = fgetc(file); blockSize != 0; blockSize = fgetc(file))
            if (blockSize == EOF || fseek(file, blockSize, SEEK_CUR) != 0) return std::nullopt;
    }
}

// After the 14-byte file header, the info header's size tells the old OS/2 form (16-bit fields) from the rest.
std::optional<PictureSize> bmpSize(FILE* file) {
    Bytes header[26];
    if (fseek(file, 0, SEEK_SET) != 0 || !readBytes(file, header, sizeof header)) return std::nullopt;
    if (littleEndian32(header + 14) == 12)
        return PictureSize{littleEndian16(header + 18), littleEndian16(header + 20)};
    return PictureSize{magnitude(littleEndian32(header + 18)), magnitude(littleEndian32(header + 22))};
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::string& path) {
    File file(fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    Bytes signature[8];
    if (!readBytes(file.get(), signature, sizeof signature)) return std::nullopt;
    if (std::memcmp(signature, "\x89PNG\r\n\x1A\n", 8) == 0) return pngSize(file.get());
    if (signature[0] == 0xFF && signature[1] == 0xD8) return jpegSize(file.get());
    if (std::memcmp(signature, "GIF87a", 6) == 0 || std::memcmp(signature, "GIF89a", 6) == 0)
        return gifSize(file.get());
    if (signature[0] == 'B' && signature[1] == 'M') return bmpSize(file.get());
    return std::nullopt;
}
