#include "base/TextFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"

namespace base {
namespace {

using testing_support::TempDir;
using Lines = std::vector<std::string>;

TEST(TextFileTest, SplitsLinesAtLfAndCrLfOnly) {
    using namespace std::string_literals;
    const struct {
        std::string content;
        Lines expected;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"", {}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},  // a lone CR is data
        {"a\r", {"a\r"}},
        {"a\r\r\n", {"a\r"}},
        {"a\0b\nc\0"s, {"a\0b"s, "c\0"s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.content), c.expected) << testing::PrintToString(c.content);
    }
}

TEST(TextFileTest, ReadsBytesAndLinesOfAnyLength) {
    TempDir dir;
    const std::string longLine(1 << 20, 'x');
    const std::string content = longLine + "\r\n" + std::string("n\0l", 3) + "\nlast";
    testing_support::WriteBytes(dir.File("list.txt"), content);

    const Result<std::string> bytes = ReadFile(dir.File("list.txt"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.Value(), content);

    const Result<Lines> lines = ReadLines(dir.File("list.txt"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines.Value(), (Lines{longLine, std::string("n\0l", 3), "last"}));
}

TEST(TextFileTest, ReadingAMissingFileNamesIt) {
    TempDir dir;
    const Result<Lines> lines = ReadLines(dir.File("absent.txt"));
    ASSERT_FALSE(lines);
    EXPECT_NE(lines.GetError().message.find(dir.File("absent.txt")), std::string::npos);
}

TEST(TextFileTest, SomethingThatIsNoFileIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("list.txt").c_str(), 0644), 0);
    EXPECT_FALSE(ReadLines(dir.File("list.txt")).Ok()) << "a FIFO is refused at once, not waited on";
    EXPECT_TRUE(CreateIfMissing(dir.File("list.txt")).Ok()) << "it exists, and is left alone";
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    EXPECT_FALSE(ReadFile(dir.File("folder")).Ok());
}

TEST(TextFileTest, ReplaceFileSwapsContentAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    ASSERT_TRUE(ReplaceFile(path, "first"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(ReplaceFile(path, "second"));
    EXPECT_EQ(testing_support::ReadBytes(path), "second");
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

TEST(TextFileTest, ReplaceFileFailingMidWriteLeavesOldContentAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    testing_support::WriteBytes(path, "old\r\n");
    {
        testing_support::FileSizeLimit limit(4096);
        const Status status = ReplaceFile(path, std::string(1 << 20, 'n'));
        ASSERT_FALSE(status);
        EXPECT_NE(status.GetError().message.find(path), std::string::npos) << status.GetError().message;
    }
    EXPECT_EQ(testing_support::ReadBytes(path), "old\r\n");
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

TEST(TextFileTest, ReplaceFileFailingToRenameLeavesTargetAndNoTemporary) {
    TempDir dir;
    const std::string target = dir.File("occupied");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    testing_support::WriteBytes(target + "/inside", "kept");

    const Status status = ReplaceFile(target, "new");
    ASSERT_FALSE(status);
    EXPECT_NE(status.GetError().message.find(target), std::string::npos) << status.GetError().message;
    EXPECT_EQ(testing_support::ReadBytes(target + "/inside"), "kept");
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);

    EXPECT_FALSE(ReplaceFile(dir.File("missing/folder/file"), "new"));
}

TEST(TextFileTest, WritesLinesWithCrLf) {
    TempDir dir;
    const std::string path = dir.File("wall.html");
    ASSERT_TRUE(WriteLinesCrLf(path, {"a", "", "b"}));
    EXPECT_EQ(testing_support::ReadBytes(path), "a\r\n\r\nb\r\n");
    ASSERT_TRUE(WriteLinesCrLf(path, {}));
    EXPECT_EQ(testing_support::ReadBytes(path), "");
}

TEST(TextFileTest, CreateIfMissingNeverTouchesAnExistingFile) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    ASSERT_TRUE(CreateIfMissing(path));
    EXPECT_EQ(testing_support::ReadBytes(path), "");
    testing_support::WriteBytes(path, "kept\r\n");
    ASSERT_TRUE(CreateIfMissing(path));
    EXPECT_EQ(testing_support::ReadBytes(path), "kept\r\n");
    EXPECT_FALSE(CreateIfMissing(dir.Path()));
}

}  // namespace
}  // namespace base
