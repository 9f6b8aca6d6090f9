/*
 * Checks the path helpers against a real temporary folder. It covers listing, the existence and
 * folder tests, the batched ExistenceCheck, the kernel pseudo-file-system test, JoinPath,
 * ExecutableDirectory, MakeFolders with modes, and IsWritableFolder. The fixture fills a fresh
 * TempDir in SetUp, and each TEST_F reads that folder. The plain TESTs make their own TempDir or
 * use fixed system paths.
 */
#include "base/FileSystem.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "base/ExistenceCheck.h"
#include "base/PseudoFileSystem.h"

namespace base {
namespace {

using testing_support::TempDir;

// A folder with the awkward things a wallpaper folder can hold: a hidden file, a subfolder,
// links to a file and to a folder, a dangling link and a name with a blank and non-ASCII.
class FileSystemTest : public testing::Test {
protected:
    // The links hold relative targets ("sub", "a.jpg"), so they resolve against the link's own
    // folder and stay valid wherever TempDir lands. "nowhere" is never created, which leaves
    // "dangling" pointing at nothing.
    void SetUp() override {
        testing_support::WriteBytes(m_dir.File("a.jpg"), "x");
        testing_support::WriteBytes(m_dir.File(".hidden"), "x");
        testing_support::WriteBytes(m_dir.File("夏 休み.png"), "x");
        // ASSERT inside SetUp stops the test before its body runs, so no test reads a half-built
        // folder.
        ASSERT_EQ(mkdir(m_dir.File("sub").c_str(), 0755), 0);
        ASSERT_EQ(symlink("sub", m_dir.File("linkToSub").c_str()), 0);
        ASSERT_EQ(symlink("a.jpg", m_dir.File("linkToFile").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", m_dir.File("dangling").c_str()), 0);
    }

    // gtest builds a new fixture object for every test, so each test gets its own folder, removed
    // when the object goes.
    TempDir m_dir;
};

// The expected list shows the rules: "." and ".." are left out, the hidden file is listed, and
// linkToSub counts as a folder because the link is followed. The dangling link is still listed, as
// a non-folder, rather than dropped.
TEST_F(FileSystemTest, ListsEntriesWithoutDotsAndFlagsFolders) {
    const Result<std::vector<DirEntry>> listed = ListDirectory(m_dir.Path());
    ASSERT_TRUE(listed);
    std::vector<std::pair<std::string, bool>> seen;
    for (const DirEntry& entry : listed.Value()) {
        EXPECT_EQ(entry.fullPath, m_dir.Path() + "/" + entry.name);
        seen.emplace_back(entry.name, entry.isDirectory);
    }
    // The order of a directory read is not fixed, so both sides are compared sorted.
    std::sort(seen.begin(), seen.end());
    const std::vector<std::pair<std::string, bool>> expected = {
        {".hidden", false},   {"a.jpg", false},  {"dangling", false},        {"linkToFile", false},
        {"linkToSub", true}, {"sub", true},     {"夏 休み.png", false},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(FileSystemTest, ListingAMissingFolderFails) {
    const Result<std::vector<DirEntry>> listed = ListDirectory(m_dir.File("gone"));
    ASSERT_FALSE(listed);
    // The failure message must name the missing path, so a log tells which folder was absent.
    EXPECT_NE(listed.GetError().message.find(m_dir.File("gone")), std::string::npos);
}

// Every link is judged by its target. A dangling link therefore counts as missing, and the empty
// path is neither. /dev/null exists but is no folder.
TEST_F(FileSystemTest, ExistenceAndFolderTestsFollowLinks) {
    const struct {
        std::string path;
        bool exists;
        bool isDirectory;
    } cases[] = {
        {m_dir.File("a.jpg"), true, false},
        {m_dir.File("sub"), true, true},
        {m_dir.File("linkToSub"), true, true},
        {m_dir.File("linkToFile"), true, false},
        {m_dir.File("dangling"), false, false},
        {m_dir.File("missing"), false, false},
        {"", false, false},
        {"/dev/null", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
        EXPECT_EQ(IsDirectory(c.path), c.isDirectory) << c.path;
    }
}

// The one-read-per-folder check answers exactly as PathExists, for every awkward name.
TEST_F(FileSystemTest, ExistenceCheckAgreesWithPathExists) {
    const std::string d = m_dir.Path();
    // These spellings reach the same files by other routes: a trailing slash, "." and "..", a
    // doubled slash, a path through a link to a folder, and paths through a missing folder or
    // through a plain file. There are also a relative name and the root.
    const std::string paths[] = {
        d + "/a.jpg",      d + "/.hidden",   d + "/夏 休み.png", d + "/sub",     d + "/linkToSub",
        d + "/linkToFile", d + "/dangling",  d + "/missing",     d + "/sub/",    d + "/sub/.",
        d + "/sub/..",     d + "//a.jpg",    d + "/./a.jpg",     d + "/sub/../a.jpg", d + "/linkToSub/x",
        d + "/gone/a.jpg", d + "/a.jpg/x",   "",                 "a.jpg",        "/",
        "/dev/null",       "/proc/self",
    };
    // Listings only, then stat for the first answers and listings after them.
    for (size_t statFirst : {size_t{0}, size_t{5}}) {
        // Per the comment above, the argument sets how many answers come from stat before listings
        // take over. Zero means listings only, and five means the first five paths go by stat.
        ExistenceCheck check(statFirst);
        for (const std::string& path : paths) {
            // The message carries both the path and the stat count, so a failure shows which mode
            // gave the wrong answer.
            EXPECT_EQ(check.Exists(path), PathExists(path)) << "'" << path << "', " << statFirst << " by stat";
        }
    }
}

// A folder that does not exist is reported as not pseudo rather than as an error.
TEST(PseudoFileSystemTest, KernelFoldersAreKnownAndOrdinaryOnesAreNot) {
    TempDir dir;
    const struct {
        std::string folder;
        bool pseudo;
    } cases[] = {
        {"/proc", true}, {"/proc/self/task", true}, {"/sys", true}, {"/dev", true},
        {dir.Path(), false}, {"/usr", false}, {"/missing-folder", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsKernelPseudoFileSystem(c.folder), c.pseudo) << c.folder;
}

// Extra slashes on either side of the join collapse to one. A root folder gives "/b", not "//b",
// and an empty folder gives the bare name with no leading slash.
TEST(JoinPathTest, JoinsWithExactlyOneSlash) {
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"a", "b", "a/b"},   {"a/", "b", "a/b"},   {"a", "/b", "a/b"}, {"a//", "//b", "a/b"},
        {"/", "b", "/b"},    {"/x/y", "z.jpg", "/x/y/z.jpg"},           {"", "b", "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
    }
}

TEST(ExecutableDirectoryTest, IsTheAbsoluteFolderHoldingThisTest) {
    const std::string folder = ExecutableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(IsDirectory(folder));
    // program_invocation_name is glibc's copy of argv[0]. When it has no slash, rfind gives npos,
    // and npos + 1 wraps to 0, so the whole name is used.
    const std::string self = program_invocation_name;
    EXPECT_TRUE(PathExists(JoinPath(folder, self.substr(self.rfind('/') + 1)))) << folder;
}

// Folders made for the program's own files are the user's alone, parents included; folders
// that exist already keep their mode.
TEST(MakeFoldersTest, MakesTheMissingFoldersWithTheModeGivenAndLeavesTheOthers) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("old").c_str(), 0755), 0);
    // mkdir's mode is trimmed by the umask, so chmod sets 0755 outright before the check that
    // MakeFolders leaves it alone.
    chmod(dir.File("old").c_str(), 0755);
    const std::string deep = dir.File("old/config/tavolin");
    ASSERT_TRUE(MakeFolders(deep, 0700));
    // Masking with 07777 keeps the permission bits along with setuid, setgid and sticky, and drops
    // the file-type bits.
    const auto modeOf = [](const std::string& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(dir.File("old")), 0755u);
    EXPECT_EQ(modeOf(dir.File("old/config")), 0700u);
    EXPECT_EQ(modeOf(deep), 0700u);
    // A second call on folders that are all there already succeeds, and so does the same path with
    // a trailing slash.
    EXPECT_TRUE(MakeFolders(deep, 0700)) << "made already";
    EXPECT_TRUE(MakeFolders(deep + "/", 0700)) << "a trailing slash";

    testing_support::WriteBytes(dir.File("file"), "x");
    // A regular file in the middle of the path cannot become a folder. The error must quote the
    // full path that was asked for.
    Status blocked = MakeFolders(dir.File("file/sub"), 0700);
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.GetError().message.find(dir.File("file/sub")), std::string::npos) << blocked.GetError().message;
}

TEST(IsWritableFolderTest, OnlyAFolderTheUserMayWriteIn) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("file"), "x");
    // Mode 0555 leaves the folder without any write bit.
    ASSERT_EQ(mkdir(dir.File("closed").c_str(), 0555), 0);
    EXPECT_TRUE(IsWritableFolder(dir.Path()));
    EXPECT_FALSE(IsWritableFolder(dir.File("file")));
    EXPECT_FALSE(IsWritableFolder(dir.File("missing")));
    EXPECT_FALSE(IsWritableFolder(""));
    // Root may write anywhere.
    if (geteuid() != 0) {
        EXPECT_FALSE(IsWritableFolder(dir.File("closed")));
    }
    // The write bit is given back before TempDir clears the tree.
    chmod(dir.File("closed").c_str(), 0755);
}

}  // namespace
}  // namespace base
