// The entry that starts the program at login: its Exec runs exactly this executable whatever
// its path, the desktop's own validator takes it, and the state is read back from it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "options/StartAtLogin.h"

namespace {

using testing_support::TempDir;

// Each path maps to the Exec value expected. A path with no blank or reserved character stays
// bare, though a percent sign is doubled even then; any other path is wrapped in double quotes.
// Inside the quotes a dollar sign, double quote or backslash gets a backslash, and entry-string
// escaping doubles that backslash again, so a dollar sign follows two backslashes and one
// backslash in the path becomes four. A tab is written as backslash-t, and an apostrophe only
// brings the quotes.
TEST(StartAtLoginTest, TheExecValueQuotesAndEscapesAsDesktopEntriesRequire) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/tavolin", "/usr/bin/tavolin"},
        {"/home/u/写真 ツール/tavolin", "\"/home/u/写真 ツール/tavolin\""},
        {"/opt/a$b/tavolin", "\"/opt/a\\\\$b/tavolin\""},
        {"/opt/q\"t/tavolin", "\"/opt/q\\\\\"t/tavolin\""},
        {"/opt/back\\slash/tavolin", "\"/opt/back\\\\\\\\slash/tavolin\""},
        {"/opt/100%/tavolin", "/opt/100%%/tavolin"},
        {"/opt/it's/tavolin", "\"/opt/it's/tavolin\""},
        {"/opt/tab\there/tavolin", "\"/opt/tab\\there/tavolin\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(options::ExecValueFor(c.path), c.exec) << c.path;
    }
    // A line break can have no place in an Exec value, so no value is made and the result tests
    // false, as it does for a NUL.
    EXPECT_FALSE(options::ExecValueFor("/opt/line\nbreak/tavolin"));
    // The explicit length keeps the NUL inside the string, where a plain C string would end at it.
    EXPECT_FALSE(options::ExecValueFor(std::string("/opt/nul\0/tavolin", 16)));
}

// desktop-file-validate, when installed, reads every entry the program writes without a word.
TEST(StartAtLoginTest, TheDesktopsValidatorTakesEveryEntryWritten) {
    // command -v exits nonzero when the tool is missing, so the test is skipped rather than
    // failed.
    if (std::system("command -v desktop-file-validate > /dev/null") != 0) GTEST_SKIP() << "no desktop-file-validate";
    // A backtick joins a double quote in one path here; the line-break and NUL paths, which make
    // no value, are absent.
    const char* paths[] = {"/usr/bin/tavolin", "/home/u/写真 ツール/tavolin", "/opt/a$b/tavolin",
                           "/opt/q\"t `x`/tavolin", "/opt/back\\slash/tavolin", "/opt/100%/tavolin",
                           "/opt/tab\there/tavolin"};
    for (const char* path : paths) {
        TempDir dir;
        ASSERT_TRUE(options::SetStartAtLogin(dir.File("tavolin.desktop"), path, true)) << path;
        // Single quotes keep a blank in the temporary path inside one argument, and 2>&1 puts the
        // validator's complaints in the test output.
        const std::string command = "desktop-file-validate '" + dir.File("tavolin.desktop") + "' 2>&1";
        // On a nonzero status the failure prints the path and the entry as written.
        EXPECT_EQ(std::system(command.c_str()), 0) << path << "\n" << dir.Read("tavolin.desktop");
    }
}

TEST(StartAtLoginTest, CheckedWritesTheEntryAndUncheckedTakesItAway) {
    TempDir dir;
    // The autostart folders do not exist yet, so enabling must create them.
    const std::string entry = dir.File("config/autostart/tavolin.desktop");
    const std::string program = "/opt/my tools/tavolin";
    EXPECT_FALSE(options::StartsAtLogin(entry, program));

    ASSERT_TRUE(options::SetStartAtLogin(entry, program, true));
    EXPECT_TRUE(options::StartsAtLogin(entry, program));
    // The blank forces the quotes, and the newlines on both sides make this match a whole Exec
    // line.
    EXPECT_NE(dir.Read("config/autostart/tavolin.desktop").find("\nExec=\"/opt/my tools/tavolin\"\n"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(dir.File("config/autostart").c_str(), &status), 0);
    // Masking with 07777 keeps the permission bits and the setuid, setgid and sticky bits, so the
    // new folder must be owner-only with none of the special bits.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // The entry counts only for the executable its Exec names, not for another copy of the
    // program.
    EXPECT_FALSE(options::StartsAtLogin(entry, "/usr/bin/tavolin")) << "another copy of the program";

    ASSERT_TRUE(options::SetStartAtLogin(entry, program, false));
    EXPECT_FALSE(dir.Exists("config/autostart/tavolin.desktop"));
    EXPECT_FALSE(options::StartsAtLogin(entry, program));
    // Disabling when the entry is already gone still succeeds.
    EXPECT_TRUE(options::SetStartAtLogin(entry, program, false)) << "nothing to remove";
}

// An entry counts only when its [Desktop Entry] group has a key exactly Exec whose value is this
// path alone (blanks around the equals sign and a CR line end allowed), and Hidden is not true.
TEST(StartAtLoginTest, AnEntryTheDesktopSwitchedOffOrThatRunsSomethingElseIsNotThisPrograms) {
    const struct {
        const char* what;
        const char* text;
        bool starts;
    } cases[] = {
        {"the program's own", "[Desktop Entry]\nType=Application\nExec=/usr/bin/tavolin\n", true},
        {"blanks around the equals sign", "[Desktop Entry]\nExec = /usr/bin/tavolin\r\n", true},
        {"hidden", "[Desktop Entry]\nExec=/usr/bin/tavolin\nHidden=true\n", false},
        {"hidden false", "[Desktop Entry]\nExec=/usr/bin/tavolin\nHidden=false\n", true},
        {"with arguments", "[Desktop Entry]\nExec=/usr/bin/tavolin --next\n", false},
        {"another program", "[Desktop Entry]\nExec=/usr/bin/other\n", false},
        {"Exec in another group only", "[Desktop Entry]\nName=x\n[Desktop Action a]\nExec=/usr/bin/tavolin\n", false},
        {"no group", "Exec=/usr/bin/tavolin\n", false},
        {"a key that only begins alike", "[Desktop Entry]\nExecutable=/usr/bin/tavolin\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write("tavolin.desktop", c.text);
        EXPECT_EQ(options::StartsAtLogin(dir.File("tavolin.desktop"), "/usr/bin/tavolin"), c.starts) << c.what;
    }
}

}  // namespace
