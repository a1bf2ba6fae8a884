// Prints the text and colours of a screenshot taken with xwd, or with qemu's screendump (the device box):
// xwd_to_text FILE.xwd|FILE.ppm [6x10|4x6] [ROWS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ppm_image.h"
#include "screen_text.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.xwd|FILE.ppm [6x10|4x6] [ROWS]\n", argv[0]);
        return 2;
    }
    std::string error;
    std::string path = argv[1];
    bool ppm = path.size() > 4 && path.compare(path.size() - 4, 4, ".ppm") == 0;
    std::optional<Image> image = ppm ? readPpmFile(path, &error) : readXwdFile(path, &error);
    if (!image) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    bool small = argc > 2 && std::string(argv[2]) == "4x6";
    int rows = argc > 3 ? std::atoi(argv[3]) : (small ? 40 : 24);
    ScreenText text(*image, small ? geometry4x6(rows) : geometry6x10(rows));
    std::fputs(text.dump().c_str(), stdout);
    return 0;
}
