// A background picture that cannot be loaded: one line on standard error saying which and why, and the
// start goes on to the shell's prompt, the on-screen keyboard (which shows the picture again) included.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "zarnak_session.h"

namespace {

std::string shippedConfiguration() {
    std::ifstream file(ZARNAK_SOURCE_DIR "/zarnak.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The eight bytes of the signature and the IHDR chunk of a PNG of 16000 x 16000, with no picture after it.
std::string hugePngHeader() {
    return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x3E\x80\0\0\x3E\x80\x08\x02\0\0\0", 29);
}

struct UnloadablePicture {
    const char* name;
    const char* file;
    std::string contents;  // empty: no such file
    const char* message;   // the whole line, or its start when it ends in SDL_image's own words
    bool wholeLine;
};

const UnloadablePicture pictures[] = {
    {"missing", "missing.png", "", "Unable to load picture missing.png: ", false},
    {"claiming_too_many_pixels", "huge.png", hugePngHeader(),
     "Unable to load picture huge.png: 16000x16000 pixels, more than 16777216\n", true},
};

void PrintTo(const UnloadablePicture& picture, std::ostream* out) { *out << picture.name; }

class PictureMessage : public testing::TestWithParam<UnloadablePicture> {};

TEST_P(PictureMessage, IsOneLineOnStandardErrorAndTheShellStarts) {
    const UnloadablePicture& picture = GetParam();
    ZarnakSession session;
    session.writeFile("zarnak.ini", shippedConfiguration() + "\n[COLORS]\nbackground=" + picture.file + "\n");
    if (!picture.contents.empty()) session.writeFile(picture.file, picture.contents);
    ASSERT_TRUE(session.start());
    const std::string promptRow = shellPrompt().substr(0, 1);
    ASSERT_TRUE(session.waitFor("the prompt", [&](const ScreenText& s) { return s.row(0) == promptRow; }));
    const std::string error = session.standardError();
    if (picture.wholeLine) {
        EXPECT_EQ(error, picture.message);
    } else {
        EXPECT_EQ(error.rfind(picture.message, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(picture.message).size() + 1) << "the reason is missing: " << error;
    }
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.back(), '\n') << error;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureMessage, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<UnloadablePicture>& info) { return info.param.name; });

}  // namespace
