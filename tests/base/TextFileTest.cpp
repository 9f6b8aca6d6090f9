/*
 * Checks the text-file helpers. SplitLines cuts at LF and CR LF only; ReadFile and ReadLines read
 * whole files; ForEachLineOfFile reads in chunks of any size, drops a leading byte-order mark and
 * turns UTF-16 into UTF-8. The tests also cover refusal of FIFOs and folders, ReplaceFile,
 * RemoveStaleTemporaries, WriteLinesCrLf and CreateIfMissing. Each test writes its input raw with
 * the testing_support helpers, so the code under test only reads or replaces. Replacement tests
 * then check the content, the mode, that links survive and that no temporary is left.
 */
#include "base/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "base/AtomicFile.h"

namespace base {
namespace {

using testing_support::TempDir;
using Lines = std::vector<std::string>;

// A final line end does not open an empty line, so "a\n" is one line and "" is none. In "a\r\r\n",
// the CR LF is the line end and the first CR stays data.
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
    // A 1 MiB line shows there is no cap on line length.
    const std::string longLine(1 << 20, 'x');
    const std::string content = longLine + "\r\n" + std::string("n\0l", 3) + "\nlast";
    testing_support::WriteBytes(dir.File("list.txt"), content);

    const Result<std::string> bytes = ReadFile(dir.File("list.txt"));
    ASSERT_TRUE(bytes);
    // ReadFile returns the bytes unchanged, CR LF and NUL included.
    EXPECT_EQ(bytes.Value(), content);

    const Result<Lines> lines = ReadLines(dir.File("list.txt"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines.Value(), (Lines{longLine, std::string("n\0l", 3), "last"}));
}

// Lines read a few bytes at a time come out as from the whole content: every way a line end,
// a CR LF or the byte-order mark can be cut between two reads.
TEST(TextFileTest, LinesReadPieceByPieceAreTheLinesOfTheWholeFile) {
    using namespace std::string_literals;
    // These are the three bytes of the UTF-8 byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string contents[] = {
        "",
        "\n",
        "a\n",
        "\n\n",
        "\r\n",
        bom,
        bom + "a",
        "\xEF\xBB",  // a mark cut short is data
        bom + bom + "x\n",  // only one mark is dropped
        "a\r\nbb\nccc",
        "a\n\n\r\n",
        "a\r",
        "a\r\r\nb\rc\n",
        "n\0l\nlast\0"s,
        bom + "first\r\n" + std::string(300, 'y') + "\r\nend\r\n",
    };
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    for (const std::string& content : contents) {
        testing_support::WriteBytes(path, content);
        std::string whole = content;
        // The reference is the whole content split at once after one mark is dropped, which the
        // piecewise reads must match.
        DropByteOrderMark(whole);
        // Reads of 1, 2, 3 and 5 bytes cut every CR LF and the 3-byte mark at each possible
        // offset. 64 KiB takes every file here in one read.
        for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(64), size_t(64 * 1024)}) {
            Lines lines;
            // The callback returns true to keep reading, and the last argument sets the read size.
            const Status read = ForEachLineOfFile(path, [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            }, chunk);
            ASSERT_TRUE(read);
            EXPECT_EQ(lines, SplitLines(whole)) << testing::PrintToString(content) << " in reads of " << chunk;
        }
    }
}

// A file saved as UTF-16 ("Unicode" in a Windows editor), in either byte order, reads as the
// same text in UTF-8, whatever the size of the reads: a code unit, a surrogate pair, a CR LF
// or the mark may be cut between two of them.
TEST(TextFileTest, AFileInUtf16ReadsAsItsTextInUtf8) {
    // Besides CJK text, the line holds a 4-byte character that needs a surrogate pair in UTF-16.
    // The line ends mix CR LF, LF and CR LF, which gives an empty third line.
    const std::string text = "/写真/夏 休み.jpg\r\n/b \xF0\x9F\x98\x80.png\n\r\nlast \xC3\xBC";
    const Lines expected = SplitLines(text);
    ASSERT_EQ(expected.size(), 4u);
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    for (auto order : {testing_support::Utf16Order::LittleEndian, testing_support::Utf16Order::BigEndian}) {
        testing_support::WriteBytes(path, testing_support::InUtf16(text, order));
        for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(64), size_t(64 * 1024)}) {
            Lines lines;
            ASSERT_TRUE(ForEachLineOfFile(path, [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            }, chunk));
            EXPECT_EQ(lines, expected) << "in reads of " << chunk;
        }
        const Result<FileLines> read = ReadFileLines(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read.Value().lines, expected);
        // ReadFileLines also reports that the file began with a mark.
        EXPECT_EQ(read.Value().mark, ByteOrderMark::Present);
    }
}

// What is no proper UTF-16 still reads: U+FFFD stands for a surrogate without its partner and
// for an odd last byte.
TEST(TextFileTest, BrokenUtf16ReadsWithReplacementCharacters) {
    using namespace std::string_literals;
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string line;
    } cases[] = {
        {"\xFF\xFE" "a\0\x00\xD8" "b\0"s, "a" + replacement + "b"},      // a high half alone
        {"\xFF\xFE" "a\0\x00\xDC" "b\0"s, "a" + replacement + "b"},      // a low half alone
        {"\xFF\xFE" "a\0\x00\xD8"s, "a" + replacement},                  // a high half at the end
        {"\xFF\xFE" "a\0b"s, "a" + replacement},                          // an odd byte at the end
        {"\xFE\xFF" "\xD8\x00\xD8\x3D\xDE\x00"s, replacement + "\xF0\x9F\x98\x80"},  // high, then a pair
    };
    TempDir dir;
    for (const auto& c : cases) {
        testing_support::WriteBytes(dir.File("broken.txt"), c.bytes);
        // Reads of one byte split every code unit in two.
        for (size_t chunk : {size_t(1), size_t(64)}) {
            Lines lines;
            ASSERT_TRUE(ForEachLineOfFile(dir.File("broken.txt"), [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            }, chunk));
            EXPECT_EQ(lines, Lines{c.line}) << testing::PrintToString(c.bytes) << " in reads of " << chunk;
        }
    }
}

TEST(TextFileTest, LinesReadPieceByPieceStopWhenAsked) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("list.txt"), "a\nb\nc\n");
    Lines lines;
    const Status read = ForEachLineOfFile(dir.File("list.txt"), [&](std::string_view line) {
        lines.emplace_back(line);
        // The callback returns false after the second line, so "c" is never read, and a stop on
        // request still counts as success.
        return lines.size() < 2;
    }, 1);
    EXPECT_TRUE(read);
    EXPECT_EQ(lines, (Lines{"a", "b"}));
    // A file that is absent fails.
    EXPECT_FALSE(ForEachLineOfFile(dir.File("absent.txt"), [](std::string_view) { return true; }));
}

TEST(TextFileTest, ReadingAMissingFileNamesIt) {
    TempDir dir;
    const Result<Lines> lines = ReadLines(dir.File("absent.txt"));
    ASSERT_FALSE(lines);
    // The error message must name the missing file.
    EXPECT_NE(lines.GetError().message.find(dir.File("absent.txt")), std::string::npos);
}

TEST(TextFileTest, SomethingThatIsNoFileIsRefusedWithoutWaiting) {
    TempDir dir;
    // Opening a FIFO for reading waits until a writer appears, so this checks that it is refused
    // at once.
    ASSERT_EQ(mkfifo(dir.File("list.txt").c_str(), 0644), 0);
    EXPECT_FALSE(ReadLines(dir.File("list.txt")).Ok()) << "a FIFO is refused at once, not waited on";
    EXPECT_TRUE(CreateIfMissing(dir.File("list.txt")).Ok()) << "it exists, and is left alone";
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    // A folder cannot be read as a file.
    EXPECT_FALSE(ReadFile(dir.File("folder")).Ok());
}

TEST(TextFileTest, ReplaceFileSwapsContentAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    ASSERT_TRUE(ReplaceFile(path, "first"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // A file that ReplaceFile creates gets mode 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(ReplaceFile(path, "second"));
    EXPECT_EQ(testing_support::ReadBytes(path), "second");
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Replacing the file keeps the 0600 set on the old one rather than falling back to 0644.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

TEST(TextFileTest, ReplaceFileFailingMidWriteLeavesOldContentAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    testing_support::WriteBytes(path, "old\r\n");
    {
        // The 4096-byte cap stops a 1 MiB write part-way through.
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
    // A folder is in the way, so the final rename fails.
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    testing_support::WriteBytes(target + "/inside", "kept");

    const Status status = ReplaceFile(target, "new");
    ASSERT_FALSE(status);
    EXPECT_NE(status.GetError().message.find(target), std::string::npos) << status.GetError().message;
    // The folder and the file inside it are untouched.
    EXPECT_EQ(testing_support::ReadBytes(target + "/inside"), "kept");
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);

    // Missing parent folders are not created.
    EXPECT_FALSE(ReplaceFile(dir.File("missing/folder/file"), "new"));
}

TEST(TextFileTest, ALeadingByteOrderMarkBelongsToNoLine) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("bom.txt"), "\xEF\xBB\xBF/a.jpg\r\n/b.jpg\r\n");
    testing_support::WriteBytes(dir.File("inner.txt"), "/a.jpg\r\n\xEF\xBB\xBF/b.jpg\r\n");
    EXPECT_EQ(ReadLines(dir.File("bom.txt")).Value(), (Lines{"/a.jpg", "/b.jpg"}));
    // A mark inside the file is data and stays on its line.
    EXPECT_EQ(ReadLines(dir.File("inner.txt")).Value(), (Lines{"/a.jpg", "\xEF\xBB\xBF/b.jpg"})) << "only at the start";
}

// A file kept elsewhere and linked in (dotfiles) stays linked: its target gets the new content.
TEST(TextFileTest, ReplacingALinkedFileReplacesItsTarget) {
    TempDir dir;
    // The chain runs from second-link to Tavolin.ini to kept/Tavolin.ini, two links deep.
    dir.Write("kept/Tavolin.ini", "old");
    ASSERT_EQ(symlink("kept/Tavolin.ini", dir.File("Tavolin.ini").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("Tavolin.ini").c_str(), dir.File("second-link").c_str()), 0);
    ASSERT_TRUE(ReplaceFile(dir.File("second-link"), "new").Ok());
    struct stat info {};
    ASSERT_EQ(lstat(dir.File("Tavolin.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is still a link";
    ASSERT_EQ(lstat(dir.File("second-link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The new content lands at the end of the chain, and neither link is turned into a plain file.
    EXPECT_EQ(testing_support::ReadBytes(dir.File("kept/Tavolin.ini")), "new");
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

// What a kill mid-save leaves is cleared away; a young one may be another instance's save.
TEST(TextFileTest, StaleTemporariesGoYoungOnesAndOtherFilesStay) {
    TempDir dir;
    // The stale name, the young name and the long name share the prefix ".walllist.txt.tmp-". The
    // long one does not fit the suffix form of the other two, so it stays even though it is old.
    const std::string stale = dir.File(".walllist.txt.tmp-Ab12Cd");
    const std::string young = dir.File(".walllist.txt.tmp-Ef34Gh");
    const std::string notOurs = dir.File(".walllist.txt.tmp-too-long-to-be-ours");
    for (const std::string& path : {stale, young, notOurs}) testing_support::WriteBytes(path, "x");
    testing_support::WriteBytes(dir.File("walllist.txt"), "/a.jpg\r\n");
    // Both access and modification times go back an hour, past the 60-second age below. The young
    // file keeps its fresh time.
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), hourAgo, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, notOurs.c_str(), hourAgo, 0), 0);
    // The result is the number of files removed: only the stale one.
    EXPECT_EQ(RemoveStaleTemporaries(dir.File("walllist.txt"), std::chrono::seconds(60)), 1);
    EXPECT_FALSE(dir.Exists(".walllist.txt.tmp-Ab12Cd"));
    EXPECT_TRUE(dir.Exists(".walllist.txt.tmp-Ef34Gh"));
    EXPECT_TRUE(dir.Exists(".walllist.txt.tmp-too-long-to-be-ours"));
    EXPECT_EQ(dir.Read("walllist.txt"), "/a.jpg\r\n");
}

TEST(TextFileTest, WritesLinesWithCrLf) {
    TempDir dir;
    const std::string path = dir.File("wall.html");
    ASSERT_TRUE(WriteLinesCrLf(path, {"a", "", "b"}));
    // Every line, the last included, ends in CR LF, and an empty line stays as a bare CR LF.
    EXPECT_EQ(testing_support::ReadBytes(path), "a\r\n\r\nb\r\n");
    ASSERT_TRUE(WriteLinesCrLf(path, {}));
    // An empty list writes an empty file.
    EXPECT_EQ(testing_support::ReadBytes(path), "");
}

TEST(TextFileTest, CreateIfMissingNeverTouchesAnExistingFile) {
    TempDir dir;
    const std::string path = dir.File("walllist.txt");
    ASSERT_TRUE(CreateIfMissing(path));
    // A file that did not exist is created empty.
    EXPECT_EQ(testing_support::ReadBytes(path), "");
    testing_support::WriteBytes(path, "kept\r\n");
    ASSERT_TRUE(CreateIfMissing(path));
    EXPECT_EQ(testing_support::ReadBytes(path), "kept\r\n");
    // A folder at the path counts as failure, not as a file that exists.
    EXPECT_FALSE(CreateIfMissing(dir.Path()));
}

}  // namespace
}  // namespace base
