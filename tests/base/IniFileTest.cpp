/*
 * Checks IniFile, which reads and writes sectioned key=value settings, against files written byte
 * for byte. Lookups match section and key without regard to case or trailing blanks, the first
 * duplicate key wins, and values parse as integers the way atoi does, wrapping on overflow.
 * Rewrites keep unknown lines and the byte-order mark and end every line with CR LF, and UTF-16
 * files become UTF-8. Read() returns a Contents snapshot that answers GetInt and GetString exactly
 * as the IniFile does. Failed writes leave the old file and no temporary, batches replace the file
 * once, and concurrent writers lose nothing.
 */
#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"

namespace base {
namespace {

using testing_support::TempDir;

// A settings file as a user might have left it: comments, stray text, odd spacing, mixed case,
// a last line without its LF.
const std::string kMessyFile =
    "; written by hand\r\n"
    "stray text before any section\r\n"
    "Orphan=1\r\n"
    "[Main]\r\n"
    "WallDir = /home/u/Pictures \r\n"
    "Interval=600\r\n"
    "Empty=\r\n"
    "Twice=1\r\n"
    "Twice=2\r\n"
    "\r\n"
    "  [ Option ]  \n"
    "HotKey1 ID=5\n"
    "HotKey2 ID =7\n"
    "hotkey3 id  = 9\n"
    "Trail=12abc\n"
    "Word=abc\n"
    "Huge=99999999999999999999\n"
    "not a key line\n"
    "Last=42\r";

// One GetInt lookup: the section and key asked for, the default passed in, and the value that must
// come back.
struct IntCase {
    const char* section;
    const char* key;
    int defaultValue;
    int expected;
};

// Worked cases: "  [ Option ]  " matches OPTION, so blanks inside and around the brackets are
// ignored. "12abc" gives 12 because parsing stops at the first non-digit. "Word=abc" gives 0, not
// the default, because the key exists. "hotkey3 id  = 9" matches "HotKey3 ID ", since blanks
// before "=" and in the request are trimmed.
TEST(IniFileTest, ReadsIntegersMatchingNamesWithoutCaseOrTrailingBlanks) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("Tavolin.ini"), kMessyFile);
    const IniFile ini(dir.File("Tavolin.ini"));
    const IntCase cases[] = {
        {"MAIN", "Interval", 0, 600},
        {"main", "INTERVAL", 0, 600},
        {"MAIN", "Empty", 99, 0},  // present but empty: 0, not the default
        {"MAIN", "Twice", 0, 1},   // the first of duplicate keys wins
        {"MAIN", "Missing", 99, 99},
        {"MAIN", "Orphan", 99, 99},  // keys before any section belong to none
        {"OPTION", "Interval", 99, 99},
        {"NOSECTION", "Interval", 99, 99},
        {"OPTION", "HotKey1 ID ", 0, 5},
        {"OPTION", "HotKey2 ID ", 0, 7},
        {"OPTION", "HotKey2 ID", 0, 7},
        {"OPTION", "HotKey3 ID ", 0, 9},
        {"OPTION", "Trail", 0, 12},
        {"OPTION", "Word", 99, 0},
        {"OPTION", "Huge", 0, 1661992959},
        {"OPTION", "Last", 0, 42},
        {"OPTION", "not a key line", 99, 99},
    };
    for (const IntCase& c : cases) {
        // Each case prints its section and key, so a failing line is named.
        EXPECT_EQ(ini.GetInt(c.section, c.key, c.defaultValue), c.expected) << c.section << " / " << c.key;
    }
}

TEST(IniFileTest, ReadsStringsTrimmedAndDefaultsWhenAbsent) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("Tavolin.ini"), kMessyFile);
    const IniFile ini(dir.File("Tavolin.ini"));
    // The value " /home/u/Pictures " loses its blanks at both ends.
    EXPECT_EQ(ini.GetString("MAIN", "WallDir", "Default"), "/home/u/Pictures");
    EXPECT_EQ(ini.GetString("MAIN", "Empty", "Default"), "");
    EXPECT_EQ(ini.GetString("MAIN", "Missing", "Default"), "Default");
    // "Last=42\r" ends the file with a lone CR that no line split removes. It is trimmed off with
    // the blanks, so the value is "42".
    EXPECT_EQ(ini.GetString("OPTION", "Last", ""), "42");
}

// One read of the file answers every key as the store's own reads do; a file that is there
// but cannot be read is an error, not an empty file.
TEST(IniFileTest, OneReadAnswersEveryKeyAsSingleReadsDo) {
    TempDir dir;
    // The file starts with a UTF-8 byte-order mark, so the mark must not spoil the "[main]" header
    // that follows it.
    testing_support::WriteBytes(dir.File("Tavolin.ini"),
                                "\xEF\xBB\xBF[main]\r\nwalldir = /pics \r\nwallNum=12abc\r\n[OPTION]\r\nHotKey1 ID=7\r\n");
    IniFile ini(dir.File("Tavolin.ini"));
    base::Result<IniFile::Contents> read = ini.Read();
    ASSERT_TRUE(read);
    const struct {
        const char* section;
        const char* key;
    } keys[] = {{"MAIN", "WallDir"}, {"MAIN", "wallNum"}, {"OPTION", "HotKey1 ID "}, {"OPTION", "Missing"}, {"NONE", "x"}};
    for (const auto& k : keys) {
        // Each key is asked both ways with the same default, including a missing key and a missing
        // section, so the snapshot and the direct reads must agree on defaults too.
        EXPECT_EQ(read.Value().GetInt(k.section, k.key, -5), ini.GetInt(k.section, k.key, -5)) << k.key;
        EXPECT_EQ(read.Value().GetString(k.section, k.key, "d"), ini.GetString(k.section, k.key, "d")) << k.key;
    }
    EXPECT_EQ(read.Value().GetString("MAIN", "WallDir", ""), "/pics");

    // An absent file reads as success with no keys, so every lookup returns its default.
    base::Result<IniFile::Contents> missing = IniFile(dir.File("none.ini")).Read();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.Value().GetInt("MAIN", "wallNum", 3), 3);
    // A folder at the path fails Read, in contrast to an absent file.
    EXPECT_FALSE(IniFile(dir.Path()).Read()) << "a folder where the file should be cannot be read";
}

// GetInt and GetString report no error. Both an absent file and a folder just yield the defaults
// passed in.
TEST(IniFileTest, MissingFileOrUnreadablePathGivesDefaults) {
    TempDir dir;
    for (const std::string& path : {dir.File("absent.ini"), dir.Path()}) {
        const IniFile ini(path);
        EXPECT_EQ(ini.GetInt("MAIN", "wallNum", -3), -3) << path;
        EXPECT_EQ(ini.GetString("MAIN", "WallDir", "Default"), "Default") << path;
    }
}

// Values wrap modulo 2^32. 2147483648 is 2^31 and lands on INT_MIN, 4294967296 is 2^32 and gives
// 0, and 10^20 − 1 leaves 1661992959. The 42-digit value is 10^42 − 1, and 10^42 is a multiple of
// 2^32, so the result is −1. A sign can appear only once, directly before the digits.
TEST(IniFileTest, ParsesIntegersLikeAtoiAndWrapsOutOfRangeValues) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {" -7", -7},
        {"\t\n 42", 42},
        {"+3", 3},
        {"", 0},
        {"-", 0},
        {"--5", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MIN},
        {"4294967295", -1},
        {"4294967296", 0},
        {"99999999999999999999", 1661992959},
        {"-99999999999999999999", -1661992959},
        {"999999999999999999999999999999999999999999", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntLikeAtoi(c.text), c.expected) << '"' << c.text << '"';
    }
}

// With no file yet, the first write creates it with a section header. Every line, the last
// included, ends in CR LF.
TEST(IniFileTest, FirstWriteCreatesTheFileWithCrLfLines) {
    TempDir dir;
    IniFile ini(dir.File("Tavolin.ini"));
    ASSERT_TRUE(ini.WriteInt("MAIN", "wallNum", -12));
    ASSERT_TRUE(ini.WriteString("MAIN", "WallDir", "/pics/夏"));
    EXPECT_EQ(testing_support::ReadBytes(ini.Path()), "[MAIN]\r\nwallNum=-12\r\nWallDir=/pics/夏\r\n");
    // The value reads back under a differently cased section and key.
    EXPECT_EQ(ini.GetInt("main", "WALLNUM", 0), -12);
    EXPECT_EQ(ini.GetString("MAIN", "WallDir", ""), "/pics/夏");
}

TEST(IniFileTest, WritesInPlaceAppendAndKeepEverythingElse) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("Tavolin.ini"),
                   "junk line\n"
                   "[MAIN]\n"
                   "WallDir=/a\n"
                   "wallNum=1\n"
                   "\n"
                   "[Unknown]\n"
                   "Foo = bar\n"
                   "no equals here\n"
                   "[OPTION]\n"
                   "HotKey1 ID=5\n"
                   "Style=0");
    IniFile ini(dir.File("Tavolin.ini"));
    ASSERT_TRUE(ini.WriteInt("main", "WALLNUM", 7));             // replaced in place, caller's spelling
    ASSERT_TRUE(ini.WriteInt("MAIN", "wallSum", 30));            // appended before the blank line
    ASSERT_TRUE(ini.WriteInt("OPTION", "HotKey1 ID ", 6));       // trailing blank kept as written
    ASSERT_TRUE(ini.WriteString("FILETYPE", "BMP", "1\r\nX=2"));  // new section; value stops at the break
    // Lines that had LF, and the last line that had none, all come back with CR LF. Lines the
    // writer does not understand are kept word for word. A new section is added at the end, behind
    // a blank line.
    EXPECT_EQ(testing_support::ReadBytes(ini.Path()),
              "junk line\r\n"
              "[MAIN]\r\n"
              "WallDir=/a\r\n"
              "WALLNUM=7\r\n"
              "wallSum=30\r\n"
              "\r\n"
              "[Unknown]\r\n"
              "Foo = bar\r\n"
              "no equals here\r\n"
              "[OPTION]\r\n"
              "HotKey1 ID =6\r\n"
              "Style=0\r\n"
              "\r\n"
              "[FILETYPE]\r\n"
              "BMP=1\r\n");
    EXPECT_EQ(ini.GetInt("OPTION", "HotKey1 ID", 0), 6);
    // The line break cut the value, so no key X reached the file.
    EXPECT_EQ(ini.GetInt("FILETYPE", "X", 99), 99);
}

// Only the first byte-order mark is one. A rewrite keeps it, so that a second mark stays part
// of the first line and a section behind it does not come to life over the one just written.
TEST(IniFileTest, ARewriteKeepsTheFilesByteOrderMark) {
    // These bytes are the UTF-8 byte-order mark.
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {mark + "[OPTION]\r\nStyle=0\r\n", mark + "[OPTION]\r\nStyle=1\r\n"},
        {mark + mark + "[OPTION]\r\nStyle=0\r\n",
         mark + mark + "[OPTION]\r\nStyle=0\r\n\r\n[OPTION]\r\nStyle=1\r\n"},
        {"[OPTION]\r\nStyle=0\r\n", "[OPTION]\r\nStyle=1\r\n"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        testing_support::WriteBytes(dir.File("Tavolin.ini"), c.before);
        IniFile ini(dir.File("Tavolin.ini"));
        ASSERT_TRUE(ini.WriteInt("OPTION", "Style", 1));
        EXPECT_EQ(testing_support::ReadBytes(ini.Path()), c.after) << testing::PrintToString(c.before);
        // Reading back gives 1, so the lookup finds the section just written, not the text behind
        // the second mark.
        EXPECT_EQ(ini.GetInt("OPTION", "Style", 7), 1) << testing::PrintToString(c.before);
        // Write takes a list of section, key and value entries; this batch holds a single entry.
        ASSERT_TRUE(ini.Write({{"OPTION", "Style", "2"}}));
        EXPECT_EQ(ini.GetInt("OPTION", "Style", 7), 2) << testing::PrintToString(c.before);
    }
}

// A settings file saved as UTF-16 with its mark, in either byte order, reads as the same file
// in UTF-8 would, and a write turns it into UTF-8, with the UTF-8 mark in place of the old one.
TEST(IniFileTest, AFileInUtf16IsReadAndRewrittenInUtf8) {
    const std::string text = "[MAIN]\r\nWallDir=/home/u/壁紙\r\n[OPTION]\r\nStyle=0\r\n";
    TempDir dir;
    for (auto order : {testing_support::Utf16Order::LittleEndian, testing_support::Utf16Order::BigEndian}) {
        // InUtf16 writes the text in the given byte order with its mark, so both orders go through
        // the same checks.
        testing_support::WriteBytes(dir.File("Tavolin.ini"), testing_support::InUtf16(text, order));
        IniFile ini(dir.File("Tavolin.ini"));
        EXPECT_EQ(ini.GetString("MAIN", "WallDir", "Default"), "/home/u/壁紙");
        EXPECT_EQ(ini.GetInt("OPTION", "Style", 7), 0);
        ASSERT_TRUE(ini.WriteInt("OPTION", "Style", 1));
        // After one write, the whole file is UTF-8, and the UTF-8 mark stands at the start.
        EXPECT_EQ(testing_support::ReadBytes(ini.Path()),
                  "\xEF\xBB\xBF[MAIN]\r\nWallDir=/home/u/壁紙\r\n[OPTION]\r\nStyle=1\r\n");
    }
}

TEST(IniFileTest, FailedWriteReportsAndLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string original = "[MAIN]\r\nwallNum=1\r\n";
    testing_support::WriteBytes(dir.File("Tavolin.ini"), original);
    IniFile ini(dir.File("Tavolin.ini"));
    {
        // The cap is the old size plus 8 bytes, far too small for a 4096-byte value, so the write
        // fails part-way. Leaving the block restores the limit before the file is read back.
        testing_support::FileSizeLimit limit(original.size() + 8);
        const Status status = ini.WriteString("MAIN", "WallDir", std::string(4096, 'x'));
        ASSERT_FALSE(status);
        EXPECT_NE(status.GetError().message.find(ini.Path()), std::string::npos) << status.GetError().message;
    }
    EXPECT_EQ(testing_support::ReadBytes(ini.Path()), original);
    // No temporary is left behind by the failed attempt.
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

TEST(IniFileTest, WriteWhereNoFileCanBeFails) {
    TempDir dir;
    // Missing parent folders are not created, so the write fails.
    IniFile inFolderMissing(dir.File("no/such/folder/Tavolin.ini"));
    EXPECT_FALSE(inFolderMissing.WriteInt("MAIN", "wallNum", 1));
    IniFile onAFolder(dir.Path());  // unreadable as a file, so it must not be replaced
    EXPECT_FALSE(onAFolder.WriteInt("MAIN", "wallNum", 1));
    // Neither failed write leaves a temporary in the folder.
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

// A batch is one replace: new keys land in the order given, existing ones change in place,
// and a batch the disk cannot hold leaves the old file exactly as it was, none of the keys in.
TEST(IniFileTest, BatchWriteReplacesTheFileOnceOrNotAtAll) {
    TempDir dir;
    testing_support::WriteBytes(dir.File("Tavolin.ini"), "[OPTION]\r\nStyle=0\r\n");
    IniFile ini(dir.File("Tavolin.ini"));
    ASSERT_TRUE(ini.Write({{"OPTION", "WatchDir", "1"},
                           {"FILETYPE", "BMP", "0"},
                           {"OPTION", "Style", "1"},
                           {"OPTION", "HotKey1 ID ", "112"},
                           {"MAIN", "WallDir", "/pics/夏"}}));
    // Style changes in place, while WatchDir and the hot key are appended to OPTION in the order
    // given. FILETYPE and MAIN follow as new sections, in the order they were first named, each
    // behind a blank line.
    EXPECT_EQ(testing_support::ReadBytes(ini.Path()),
              "[OPTION]\r\nStyle=1\r\nWatchDir=1\r\nHotKey1 ID =112\r\n\r\n[FILETYPE]\r\nBMP=0\r\n\r\n"
              "[MAIN]\r\nWallDir=/pics/夏\r\n");

    const std::string before = testing_support::ReadBytes(ini.Path());
    std::vector<IniFile::Entry> many;
    // 200 keys take at least 8 bytes each ("Key0=0\r\n" is the shortest), over 1600 bytes in all,
    // well beyond the 64 bytes of slack allowed below.
    for (int i = 0; i < 200; ++i) many.push_back({"OPTION", "Key" + std::to_string(i), std::to_string(i)});
    {
        testing_support::FileSizeLimit limit(before.size() + 64);
        EXPECT_FALSE(ini.Write(many));
    }
    // The old file is unchanged, so not even the first few keys of the batch got in.
    EXPECT_EQ(testing_support::ReadBytes(ini.Path()), before);
    EXPECT_EQ(testing_support::CountTemporaryFiles(dir.Path()), 0);
}

// Builds a name such as "S3" or "Key49" from a stem and a number.
std::string Numbered(const char* stem, int number) {
    std::string name = stem;
    name += std::to_string(number);
    return name;
}

// Four threads each write 50 keys into their own section. The values t * 1000 + k are all
// distinct, so thread 2, key 7 writes 2007, and a lost write shows up as the default −1.
TEST(IniFileTest, ConcurrentWritersLoseNothing) {
    TempDir dir;
    IniFile ini(dir.File("Tavolin.ini"));
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 50;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&ini, t] {
            for (int k = 0; k < kKeysPerThread; ++k) {
                EXPECT_TRUE(ini.WriteInt(Numbered("S", t), Numbered("Key", k), t * 1000 + k));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // A separate IniFile reads the same path, so the check sees what reached the file.
    const IniFile reader(ini.Path());
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeysPerThread; ++k) {
            EXPECT_EQ(reader.GetInt(Numbered("S", t), Numbered("Key", k), -1), t * 1000 + k);
        }
    }
}

}  // namespace
}  // namespace base
