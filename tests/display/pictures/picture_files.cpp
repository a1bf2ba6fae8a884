// Pictures written through libpng and libjpeg, the libraries SDL_image decodes them with, and a GIF by hand.
#include "picture_files.h"

#include <jpeglib.h>
#include <png.h>
#include <stdio.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Writes test pictures with known pixels to disk. PNG and JPEG rows are computed one at a time and
// handed to the encoder library, while the GIF is built whole in memory, its pixel codes packed
// bit by bit, and written in one call. All three writers open their file through the same helper,
// which throws when the file cannot be opened, and the owning handle closes it on return or when
// an exception leaves the writer. The colour conversion at the end stands apart and gives the
// 16-bit value that a pixel read back can be compared with.
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWriting(const std::string& path) {
    // A unique_ptr does not call its deleter for a null pointer, so a failed open never reaches
    // fclose.
    File file(fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    return file;
}

// Codes of the GIF's LZW data, least significant bit first, in sub-blocks of up to 255 bytes.
class GifCodes {
public:
    // New codes go in above the bits still waiting, and full bytes leave from the bottom. Adding
    // 4, 0 and 4 at three bits each makes pending 0x104 with nine bits: the byte 0x04 goes out and
    // a single 1 bit stays. Fewer than eight bits remain after each call.
    void add(unsigned code, int bits) {
        pending |= code << pendingBits;
        pendingBits += bits;
        while (pendingBits >= 8) {
            bytes.push_back(static_cast<unsigned char>(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    // Pads the last partial byte with zero bits, then puts a length byte before each run: 300
    // bytes become blocks of 255 and 45, closed by a zero length. Call it once, after the last
    // code, because the pending bits are not cleared and would be appended again.
    std::string blocks() {
        if (pendingBits > 0) bytes.push_back(static_cast<unsigned char>(pending));
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, bytes.size() - at);
            out += static_cast<char>(size);
            out.append(reinterpret_cast<const char*>(bytes.data() + at), size);
        }
        return out + '\0';
    }

private:
    std::vector<unsigned char> bytes;
    unsigned pending = 0;
    int pendingBits = 0;
};

// Low byte first, and only the low 16 bits are kept: 320 is 0x0140 and gives 0x40, 0x01.
std::string littleEndian16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

}  // namespace

void writePngFile(const std::string& path, int width, int height, const PixelColour& colourAt) {
    File file = openForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) throw std::runtime_error("libpng cannot start");
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // libpng reports an error by jumping back to here. The file and the row are constructed before
    // this point, so they are still alive after a jump and the throw releases them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = colourAt(x, y);
            row[3 * x] = static_cast<png_byte>(colour >> 16);
            row[3 * x + 1] = static_cast<png_byte>(colour >> 8);
            row[3 * x + 2] = static_cast<png_byte>(colour);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void writeJpegFile(const std::string& path, int width, int height) {
    File file = openForWriting(path);
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file.get());
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    // Chooses its defaults from the input colour space, so that must be set before. The quality
    // comes after, since this call would reset it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 100, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) row[x] = static_cast<JSAMPLE>((x + y) & 0xFF);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
}

void writeGifFile(const std::string& path, int screenWidth, int screenHeight, int imageWidth, int imageHeight) {
    // Two colours; a clear code before every pixel keeps the codes at three bits.
    constexpr unsigned clearCode = 4;
    constexpr unsigned endCode = 5;
    GifCodes codes;
    // A 7x3 image gives 42 codes and the end code, 129 bits in all, which fill 17 bytes and so a
    // single sub-block.
    for (long pixel = 0; pixel < static_cast<long>(imageWidth) * imageHeight; ++pixel) {
        codes.add(clearCode, 3);
        codes.add(0, 3);
    }
    codes.add(endCode, 3);
    std::string gif = "GIF89a" + littleEndian16(screenWidth) + littleEndian16(screenHeight);
    // The explicit lengths keep the zero bytes, at which a string built from the bare literal
    // would end.
    gif += std::string("\x80\0\0", 3);                   // a global table of two colours
    gif += std::string("\0\0\0\xFF\xFF\xFF", 6);         // black, white
    gif += std::string("\x21\xF9\x04\0\0\0\0\0", 8);     // a graphic control extension before the image
    gif += "\x2C" + littleEndian16(0) + littleEndian16(0) + littleEndian16(imageWidth) + littleEndian16(imageHeight);
    gif += std::string("\0\x02", 2);                     // no local table; codes of two bits and more
    gif += codes.blocks() + "\x3B";
    File file = openForWriting(path);
    if (fwrite(gif.data(), 1, gif.size(), file.get()) != gif.size()) throw std::runtime_error("cannot write " + path);
}

// Drops the low bits of each channel without rounding: 0x808080 becomes 16, 32 and 16, packed as
// 0x8410.
std::uint16_t rgb565(std::uint32_t colour) {
    return static_cast<std::uint16_t>(((colour >> 19) & 0x1F) << 11 | ((colour >> 10) & 0x3F) << 5 |
                                      ((colour >> 3) & 0x1F));
}
