// Candidates for the word being typed: the screen's words from the bottom up, the history's from the
// newest row back, PATH's programs, the folder's names; each longer than the word, none twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sessions/candidates.h"
#include "pty/pty.h"
#include "sessions/shell_output.h"
#include "support/test_env.h"

namespace {

using Names = std::vector<std::string>;

// Each test starts from the same prepared screen and history, so the expected orders below depend
// on the exact rows that SetUp writes.
class Candidates : public testing::Test {
protected:
    void SetUp() override {
        setUpTerminal("[GENERAL]\nvkeyboard=false\nemulation=linux\nscrollback=100\n");
        // 23 rows: the first lines go into the history once 30 are written.
        std::string lines = "history-old report-2026.txt\r\nhistory-new (paren) |pipe\r\n";
        // With these 26 rows 31 lines are written and the cursor rests on a 32nd, so 9 rows leave
        // a 23-row screen: both history lines and 7 fillers. The other 19 fillers stay visible,
        // which is why "fi" finds "filler" on the screen.
        for (int i = 0; i < 26; ++i) lines += "filler\r\n";
        // A hex escape takes in every hex digit after it, so a letter from a to f directly behind
        // one would change the character.
        lines += "caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3-file \xE6\x97\xA5\xE6\x9C\xAC.txt\r\n";
        lines += "/etc/hostname zebra\r\nzebrafish-42 zebrafish-42\r\n";
        output(lines);
        // A fatal failure here makes gtest skip the test body, so no test runs without the history
        // rows it relies on.
        ASSERT_GT(term().history.rowCount(), 2);
    }
    // Feeds the bytes to the shown session directly, as if its shell had printed them.
    static void output(const std::string& bytes) {
        interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

struct CandidateCase {
    const char* name;
    std::string word;
    Names programs;
    Names folder;
    Names expected;
};

// In the "fi" case the screen gives "filler", the programs add "find" but not "filler" again, and
// the folder adds "file.c" but not "find" again.
TEST_F(Candidates, comeBestFirstWithoutRepeats) {
    const CandidateCase cases[] = {
        {"screen words, the lowest row first", "zeb", {}, {}, {"zebrafish-42", "zebra"}},
        {"a word of one character", "z", {}, {}, {"zebrafish-42", "zebra"}},
        {"a path is one word", "/etc", {}, {}, {"/etc/hostname"}},
        {"history, the newest row first", "hist", {}, {}, {"history-new", "history-old"}},
        {"the word rule cuts at brackets and bars; a row left to right", "p", {}, {}, {"paren", "pipe"}},
        {"a name with a dot and a dash", "rep", {}, {}, {"report-2026.txt"}},
        {"then programs, then the folder", "fi", {"find", "filler"}, {"file.c", "find"}, {"filler", "find", "file.c"}},
        {"the word itself is no candidate", "zebra", {"zebra"}, {"zebras"}, {"zebrafish-42", "zebras"}},
        {"a word beyond ASCII", "caf", {}, {}, {"caf\xC3\xA9"}},
        {"a word typed beyond ASCII", "\xCE\xB1", {}, {}, {"\xCE\xB1\xCE\xB2\xCE\xB3-file"}},
        {"wide characters", "\xE6\x97\xA5", {}, {}, {"\xE6\x97\xA5\xE6\x9C\xAC.txt"}},
        {"none start so", "qq", {"ls"}, {"notes"}, {}},
        {"none for no word", "", {"ls"}, {"notes"}, {}},
    };
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidatesFor(c.word, term(), c.programs, c.folder), c.expected);
    }
}

TEST_F(Candidates, stopAtTheMostAsked) {
    // Two history words use up the limit of 2, so the programs are not reached; a limit of 3 lets
    // in "head" alone. "/etc/hostname" does not match "h", because the path counts as one word.
    EXPECT_EQ(candidatesFor("h", term(), {"head", "hexdump"}, {}, 2), (Names{"history-new", "history-old"}));
    EXPECT_EQ(candidatesFor("h", term(), {"head", "hexdump"}, {}, 3), (Names{"history-new", "history-old", "head"}));
    EXPECT_EQ(candidatesFor("h", term(), {"head"}, {}, 0), Names{});
}

// A folder of the test's own: two programs (one executable, one not), a subfolder.
TEST(CandidateSources, programsAreTheExecutableFilesOfEachPathFolderInOrder) {
    const std::string first = writeTempFile("#!/bin/sh\n", "zz-tool");
    const std::string firstFolder = first.substr(0, first.rfind('/'));
    ASSERT_EQ(chmod(first.c_str(), 0755), 0);
    const std::string plain = firstFolder + "/aa-not-a-program";
    FILE* made = fopen(plain.c_str(), "w");
    ASSERT_NE(made, nullptr);
    fclose(made);
    // A folder has execute bits too, so they alone must not make it a program.
    ASSERT_EQ(mkdir((firstFolder + "/bb-folder").c_str(), 0755), 0);
    // "aa-tool" sorts before "zz-tool" but is expected after it: the order of the path's folders
    // counts, not the alphabet.
    const std::string second = writeTempFile("#!/bin/sh\n", "aa-tool");
    const std::string secondFolder = second.substr(0, second.rfind('/'));
    ASSERT_EQ(chmod(second.c_str(), 0700), 0);

    // The empty entry between the colons and the missing folder add nothing and do not stop the
    // search.
    EXPECT_EQ(programsOnPath(firstFolder + "::/no/such/folder:" + secondFolder), (Names{"zz-tool", "aa-tool"}));
    EXPECT_EQ(programsOnPath(""), Names{});
    // Files and folders are both listed, by name and not in the order they were made.
    EXPECT_EQ(namesInFolder(firstFolder), (Names{"aa-not-a-program", "bb-folder", "zz-tool"}));
    EXPECT_EQ(namesInFolder("/no/such/folder"), Names{});
    EXPECT_EQ(namesInFolder(""), Names{});
}

TEST(CandidateSources, theForegroundFolderIsThatOfTheTerminalsProcessGroup) {
    EXPECT_EQ(foregroundFolder(-1), "");
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // No process has it as its controlling terminal, so it has no foreground group.
    EXPECT_EQ(foregroundFolder(master), "");
    // A child in a folder of the test's own takes it as its terminal, as a shell does.
    const std::string file = writeTempFile("", "notes-in-the-folder.txt");
    const std::string folder = file.substr(0, file.rfind('/'));
    // The child writes to this pipe once its terminal and folder are set, so the parent does not
    // look too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only a session leader without a controlling terminal can take one. The new session's
        // process group has the child's pid as its id and becomes the terminal's foreground group,
        // hence the pid in the path expected below.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        if (chdir(folder.c_str()) != 0) _exit(1);
        (void)!write(ready[1], "!", 1);
        // The child must stay alive while the parent looks, since its /proc entry goes with it.
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(foregroundFolder(master), "/proc/" + std::to_string(child) + "/cwd");
    // The path is a link to the child's working folder, so listing it shows the one file made
    // there.
    EXPECT_EQ(namesInFolder(foregroundFolder(master)), Names{"notes-in-the-folder.txt"});
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    close(slave);
    close(master);
}

}  // namespace
