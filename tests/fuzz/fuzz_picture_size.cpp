// Fuzzes the reading of a picture's size from its header with any file: it reads only what the file holds,
// and a size it finds in a PNG is the one IHDR holds.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "display/picture_size.h"

static std::string pictureFileName;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictureFileName = "fuzz-" + std::to_string(getpid()) + ".picture";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fopen(pictureFileName.c_str(), "wb");
    if (!file) abort();
    if (size > 0 && fwrite(data, 1, size, file) != size) abort();
    fclose(file);
    const std::optional<PictureSize> claimed = readPictureSize(pictureFileName);
    if (claimed && size >= 24 && std::memcmp(data, "\x89PNG\r\n\x1A\n", 8) == 0) {
        auto field = [&](std::size_t at) {
            return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
                   std::uint32_t{data[at + 2]} << 8 | data[at + 3];
        };
        if (claimed->width != field(16) || claimed->height != field(20)) {
            fprintf(stderr, "PNG size %ux%u is not IHDR's\n", claimed->width, claimed->height);
            abort();
        }
    }
    return 0;
}
