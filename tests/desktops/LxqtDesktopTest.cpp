// LXQt's setting: pcmanfm-qt started with an argument vector. A stand-in pcmanfm-qt on PATH
// records the arguments it receives, so names that a shell would act on are seen to arrive
// untouched and to run nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/desktops/LxqtDesktop.h"

namespace {

using Invocation = std::vector<std::string>;

class LxqtDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // Each run appends its arguments, each ending in NUL, and a line break.
        m_bin.Write("pcmanfm-qt",
                    "#!/bin/sh\n"
                    "printf '%s\\0' \"$@\" >> \"$TAVOLIN_STUB_RECORD\"\n"
                    "printf '\\n' >> \"$TAVOLIN_STUB_RECORD\"\n"
                    "exit \"${TAVOLIN_STUB_EXIT:-0}\"\n");
        ASSERT_EQ(chmod(m_bin.File("pcmanfm-qt").c_str(), 0755), 0);
        setenv("PATH", (m_bin.Path() + ":" + m_oldPath).c_str(), 1);
        setenv("TAVOLIN_STUB_RECORD", m_files.File("record").c_str(), 1);
        unsetenv("TAVOLIN_STUB_EXIT");
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("TAVOLIN_STUB_RECORD");
        unsetenv("TAVOLIN_STUB_EXIT");
    }

    std::vector<Invocation> Invocations() const {
        std::vector<Invocation> runs;
        if (!m_files.Exists("record")) return runs;
        const std::string record = m_files.Read("record");
        Invocation current;
        std::string argument;
        for (char c : record) {
            if (c == '\0') {
                current.push_back(argument);
                argument.clear();
            } else if (c == '\n' && argument.empty()) {
                runs.push_back(current);
                current.clear();
            } else {
                argument += c;
            }
        }
        return runs;
    }

    testing_support::TempDir m_bin;
    testing_support::TempDir m_files;
    std::string m_oldPath;
};

TEST_F(LxqtDesktopTest, HandsThePathAndModeAsArgumentsNoShellReads) {
    const std::string hostile = m_files.File("写真 $(touch " + m_files.File("ran") + ") `x`; 'q\" \\ #%.png");
    desktops::LxqtDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper(hostile, platform::Placement::Centered).Ok());
    ASSERT_TRUE(desktop.SetWallpaper(m_files.File("b.bmp"), platform::Placement::Tiled).Ok());
    ASSERT_TRUE(desktop.SetWallpaper("", platform::Placement::Tiled).Ok());
    EXPECT_EQ(Invocations(), (std::vector<Invocation>{
                                 {"--set-wallpaper=" + hostile, "--wallpaper-mode=center"},
                                 {"--set-wallpaper=" + m_files.File("b.bmp"), "--wallpaper-mode=tile"},
                                 {"--wallpaper-mode=color"},
                             }));
    EXPECT_FALSE(m_files.Exists("ran"));
}

// The same name again (conv.bmp rewritten): the desktop shows its colour for a moment and
// takes the picture anew.
TEST_F(LxqtDesktopTest, TheSameNameAgainIsTakenAnew) {
    const std::string conv = m_files.File("conv.bmp");
    desktops::LxqtDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper(conv, platform::Placement::Tiled).Ok());
    ASSERT_TRUE(desktop.SetWallpaper(conv, platform::Placement::Tiled).Ok());
    EXPECT_EQ(Invocations(), (std::vector<Invocation>{
                                 {"--set-wallpaper=" + conv, "--wallpaper-mode=tile"},
                                 {"--wallpaper-mode=color"},
                                 {"--set-wallpaper=" + conv, "--wallpaper-mode=tile"},
                             }));
}

TEST_F(LxqtDesktopTest, ReportsAFailingOrMissingProgram) {
    desktops::LxqtDesktop desktop;
    setenv("TAVOLIN_STUB_EXIT", "3", 1);
    base::Status failed = desktop.SetWallpaper("/w/a.png", platform::Placement::Tiled);
    ASSERT_FALSE(failed.Ok());
    EXPECT_NE(failed.GetError().message.find("exit status 3"), std::string::npos) << failed.GetError().message;

    setenv("PATH", m_files.Path().c_str(), 1);  // no pcmanfm-qt there
    base::Status missing = desktop.SetWallpaper("/w/a.png", platform::Placement::Tiled);
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.GetError().message.find("pcmanfm-qt"), std::string::npos) << missing.GetError().message;
}

}  // namespace
