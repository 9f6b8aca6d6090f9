// Where the program finds its page program: beside itself in a build folder or a copy of its
// own, and in the installed tree under the prefix.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>

#include "TempDir.h"
#include "platform/page/PageProgram.h"

namespace {

using testing_support::TempDir;

// A file of the given mode at the path, in a folder made on the way.
void PutFile(const TempDir& root, const std::string& path, mode_t mode) {
    root.Write(path.substr(root.Path().size() + 1), "#!/bin/sh\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

TEST(PageProgramTest, TheInstalledPlaceLiesUnderThePrefixOfTheExecutablesFolder) {
    const std::array<std::string, 2> candidates = page::PageProgramCandidates("/opt/t/bin");
    EXPECT_EQ(candidates[0], "/opt/t/bin/tavolin-page");
    EXPECT_TRUE(candidates[1].starts_with("/opt/t/bin/../")) << candidates[1];
    EXPECT_TRUE(candidates[1].ends_with("/tavolin/tavolin-page")) << candidates[1];
}

TEST(PageProgramTest, TheFirstExecutableCandidateIsTaken) {
    const struct {
        const char* what;
        bool beside;         // an executable beside the program
        bool installed;      // an executable in the installed place
        mode_t besideMode;   // the mode of the file beside, when there is one
        int expected;        // index of the candidate found
    } cases[] = {
        {"a build folder", true, false, 0755, 0},
        {"an installed tree", false, true, 0755, 1},
        {"both: the one beside wins", true, true, 0755, 0},
        {"neither: the build folder's place is named", false, false, 0755, 0},
        {"a file beside that cannot run is passed over", true, true, 0644, 1},
    };
    for (const auto& c : cases) {
        TempDir root;
        const std::string bin = root.File("usr/bin");
        root.Write("usr/bin/tavolin", "");
        const std::array<std::string, 2> candidates = page::PageProgramCandidates(bin);
        if (c.beside) PutFile(root, candidates[0], c.besideMode);
        if (c.installed) PutFile(root, candidates[1], 0755);
        EXPECT_EQ(page::FindPageProgram(bin), candidates[c.expected]) << c.what;
        EXPECT_EQ(page::RunsFromInstalledTree(bin), c.expected == 1) << c.what;
    }
}

TEST(PageProgramTest, AFolderOfThatNameIsNoProgram) {
    TempDir root;
    root.Write("bin/tavolin-page/inside", "");
    const std::array<std::string, 2> candidates = page::PageProgramCandidates(root.File("bin"));
    PutFile(root, candidates[1], 0755);
    EXPECT_EQ(page::FindPageProgram(root.File("bin")), candidates[1]);
}

}  // namespace
