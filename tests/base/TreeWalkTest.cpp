// The one walk of a wallpaper folder's tree, which the list's scan and the folder watcher share.
#include "base/TreeWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "base/FileSystem.h"

namespace base {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// What a walk met, by paths relative to the top, each list sorted.
struct Met {
    std::vector<std::string> folders;
    std::vector<std::string> names;
};

Met Walk(const std::string& top, const std::string& start, Subfolders subfolders,
         const std::set<std::string>& closed = {}) {
    Met met;
    const TreeVisitor visitor{
        .folder = [&](const WalkedName& folder) {
            EXPECT_EQ(folder.fullPath, folder.relativePath.empty() ? top : JoinPath(top, folder.relativePath));
            met.folders.push_back(folder.relativePath);
            return closed.contains(folder.relativePath) ? LookInside::No : LookInside::Yes;
        },
        .name = [&](const WalkedName& name) {
            EXPECT_EQ(name.fullPath, JoinPath(top, name.relativePath));
            met.names.push_back(name.relativePath);
        },
    };
    WalkTree(top, start, subfolders, visitor);
    std::sort(met.folders.begin(), met.folders.end());
    std::sort(met.names.begin(), met.names.end());
    return met;
}

using Names = std::vector<std::string>;

// walls/{a.jpg, sub/{b.jpg, deeper/c.jpg}} with links back up, to the root of the file system,
// to a folder beside walls and to nowhere, and a folder whose name holds a line break.
class TreeWalkTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir.Write("walls/a.jpg", "x");
        m_dir.Write("walls/sub/b.jpg", "x");
        m_dir.Write("walls/sub/deeper/c.jpg", "x");
        m_dir.Write("walls/line\nbreak/l.jpg", "x");
        m_dir.Write("outside/o.jpg", "x");
        fs::create_directory_symlink(m_dir.File("walls"), m_dir.File("walls/sub/up"));
        fs::create_directory_symlink("../..", m_dir.File("walls/sub/deeper/twoUp"));
        fs::create_directory_symlink("/", m_dir.File("walls/root"));
        fs::create_directory_symlink(m_dir.File("outside"), m_dir.File("walls/out"));
        fs::create_directory_symlink("../outside", m_dir.File("walls/relativeOut"));
        fs::create_symlink("nowhere", m_dir.File("walls/dangling.jpg"));
    }
    std::string Top() const { return m_dir.File("walls"); }

    TempDir m_dir;
};

TEST_F(TreeWalkTest, EntersEachFolderOfTheTreeOnceAndNothingOutsideIt) {
    const Met met = Walk(Top(), "", Subfolders::Enter);
    EXPECT_EQ(met.folders, (Names{"", "sub", "sub/deeper"}));
    EXPECT_EQ(met.names, (Names{"a.jpg", "dangling.jpg", "sub/b.jpg", "sub/deeper/c.jpg"}));
}

TEST_F(TreeWalkTest, FollowsALinkThatLeadsInsideTheTree) {
    fs::create_directory_symlink(m_dir.File("walls/sub/deeper"), m_dir.File("walls/shortcut"));
    const Met met = Walk(Top(), "", Subfolders::Enter);
    // Whichever name the walk comes to first, the folder is entered under that one alone.
    EXPECT_EQ(met.folders.size(), 3u);
    EXPECT_EQ(std::count_if(met.names.begin(), met.names.end(),
                            [](const std::string& name) { return name.ends_with("/c.jpg"); }),
              1);
}

TEST_F(TreeWalkTest, ATopReachedThroughALinkIsWalkedAsItself) {
    fs::create_directory_symlink(Top(), m_dir.File("linked"));
    const Met met = Walk(m_dir.File("linked"), "", Subfolders::Enter);
    EXPECT_EQ(met.folders, (Names{"", "sub", "sub/deeper"}));
    EXPECT_EQ(met.names, (Names{"a.jpg", "dangling.jpg", "sub/b.jpg", "sub/deeper/c.jpg"}));
}

TEST_F(TreeWalkTest, StartsAtASubfolderWithNamesRelativeToTheTop) {
    const struct {
        const char* start;
        Names folders;
        Names names;
    } cases[] = {
        {"sub", {"sub", "sub/deeper"}, {"sub/b.jpg", "sub/deeper/c.jpg"}},
        {"sub/deeper", {"sub/deeper"}, {"sub/deeper/c.jpg"}},
        {"out", {}, {}},
        {"root", {}, {}},
        {"line\nbreak", {}, {}},
        {"missing", {}, {}},
    };
    for (const auto& c : cases) {
        const Met met = Walk(Top(), c.start, Subfolders::Enter);
        EXPECT_EQ(met.folders, c.folders) << c.start;
        EXPECT_EQ(met.names, c.names) << c.start;
    }
}

TEST_F(TreeWalkTest, SubfoldersAsNamesAndFoldersTheVisitorKeepsClosed) {
    Met met = Walk(Top(), "", Subfolders::AsNames);
    EXPECT_EQ(met.folders, (Names{""}));
    EXPECT_EQ(met.names, (Names{"a.jpg", "dangling.jpg", "out", "relativeOut", "root", "sub"}));

    met = Walk(Top(), "", Subfolders::Enter, {"sub"});
    EXPECT_EQ(met.folders, (Names{"", "sub"}));
    EXPECT_EQ(met.names, (Names{"a.jpg", "dangling.jpg"}));
}

TEST(TreeWalkPseudoFileSystems, AreNeverEntered) {
    for (const char* top : {"/proc", "/sys", "/dev"}) {
        const Met met = Walk(top, "", Subfolders::Enter);
        EXPECT_TRUE(met.folders.empty()) << top;
        EXPECT_TRUE(met.names.empty()) << top;
    }
}

}  // namespace
}  // namespace base
