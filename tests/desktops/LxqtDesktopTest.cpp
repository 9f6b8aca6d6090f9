// LXQt's setting: pcmanfm-qt started with an argument vector. A stand-in pcmanfm-qt on PATH
// records the arguments it receives, so names that a shell would act on are seen to arrive
// untouched and to run nothing, and stores the wallpaper in its settings file as pcmanfm-qt
// does: with the mode it had, whatever mode it is given.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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
                    "for argument in \"$@\"; do\n"
                    "  case \"$argument\" in --set-wallpaper=*) wallpaper=${argument#--set-wallpaper=} ;; esac\n"
                    "done\n"
                    "if [ -z \"$TAVOLIN_STUB_IGNORES\" ]; then\n"
                    "  mkdir -p \"$XDG_CONFIG_HOME/pcmanfm-qt/lxqt\"\n"
                    "  printf '[Desktop]\\nBgColor=#000000\\nWallpaper=%s\\nWallpaperMode=%s\\n\\n[System]\\nWallpaper=no\\n' \\\n"
                    "    \"$wallpaper\" \"${TAVOLIN_STUB_MODE:-none}\" > \"$XDG_CONFIG_HOME/pcmanfm-qt/lxqt/settings.conf\"\n"
                    "fi\n"
                    "exit \"${TAVOLIN_STUB_EXIT:-0}\"\n");
        ASSERT_EQ(chmod(m_bin.File("pcmanfm-qt").c_str(), 0755), 0);
        setenv("PATH", (m_bin.Path() + ":" + m_oldPath).c_str(), 1);
        setenv("TAVOLIN_STUB_RECORD", m_files.File("record").c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_home.File("config").c_str(), 1);
        setenv("XDG_DATA_HOME", m_home.File("data").c_str(), 1);
        for (const char* name : kStubSettings) unsetenv(name);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("TAVOLIN_STUB_RECORD");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        for (const char* name : kStubSettings) unsetenv(name);
    }

    static constexpr const char* kStubSettings[] = {"TAVOLIN_STUB_EXIT", "TAVOLIN_STUB_MODE", "TAVOLIN_STUB_IGNORES"};

    // The black picture written for removal, found by its folder.
    std::string BlackPicture() const {
        std::string found;
        for (const auto& entry : std::filesystem::directory_iterator(m_home.File("data/tavolin"))) {
            found = entry.path().string();
        }
        return found;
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
    testing_support::TempDir m_home;
    std::ostringstream m_notes;
    std::string m_oldPath;
};

TEST_F(LxqtDesktopTest, HandsThePathAndModeAsArgumentsNoShellReads) {
    const std::string hostile = m_files.File("写真 $(touch " + m_files.File("ran") + ") `x`; 'q\" \\ #%.png");
    desktops::LxqtDesktop desktop(m_notes);
    ASSERT_TRUE(desktop.SetWallpaper(hostile, platform::Placement::Centered).Ok());
    ASSERT_TRUE(desktop.SetWallpaper(m_files.File("b.bmp"), platform::Placement::Tiled).Ok());
    EXPECT_EQ(Invocations(), (std::vector<Invocation>{
                                 {"--set-wallpaper=" + hostile, "--wallpaper-mode=center"},
                                 {"--set-wallpaper=" + m_files.File("b.bmp"), "--wallpaper-mode=tile"},
                             }));
    EXPECT_FALSE(m_files.Exists("ran"));
}

// pcmanfm-qt takes no colour mode it keeps 'none' for: removal shows a black picture of the
// screen's size, which no mode can leave uncovered.
TEST_F(LxqtDesktopTest, RemovalShowsABlackPictureAsLargeAsTheScreen) {
    desktops::LxqtDesktop desktop(m_notes);
    ASSERT_TRUE(desktop.SetWallpaper("", platform::Placement::Tiled).Ok());
    const std::string black = BlackPicture();
    EXPECT_EQ(Invocations(), (std::vector<Invocation>{{"--set-wallpaper=" + black, "--wallpaper-mode=stretch"}}));
    QImage picture(QString::fromStdString(black));
    ASSERT_FALSE(picture.isNull()) << black;
    EXPECT_GE(picture.width(), 640);
    EXPECT_GE(picture.height(), 480);
    for (int y = 0; y < picture.height(); y += 37) {
        for (int x = 0; x < picture.width(); x += 41) ASSERT_EQ(picture.pixel(x, y) & 0xffffffu, 0u);
    }
}

// The same name again (conv.bmp rewritten): the desktop shows black for a moment and takes the
// picture anew.
TEST_F(LxqtDesktopTest, TheSameNameAgainIsTakenAnew) {
    const std::string conv = m_files.File("conv.bmp");
    desktops::LxqtDesktop desktop(m_notes);
    ASSERT_TRUE(desktop.SetWallpaper(conv, platform::Placement::Tiled).Ok());
    ASSERT_TRUE(desktop.SetWallpaper(conv, platform::Placement::Tiled).Ok());
    EXPECT_EQ(Invocations(), (std::vector<Invocation>{
                                 {"--set-wallpaper=" + conv, "--wallpaper-mode=tile"},
                                 {"--set-wallpaper=" + BlackPicture(), "--wallpaper-mode=stretch"},
                                 {"--set-wallpaper=" + conv, "--wallpaper-mode=tile"},
                             }));
}

// pcmanfm-qt's settings are read back: a picture it did not store is a refusal; a mode it
// keeps other than the one given is said once, since that is how it shows after a restart.
TEST_F(LxqtDesktopTest, WhatPcmanfmQtStoredIsReadBack) {
    desktops::LxqtDesktop desktop(m_notes);
    setenv("TAVOLIN_STUB_MODE", "center", 1);
    ASSERT_TRUE(desktop.SetWallpaper("/w/a.png", platform::Placement::Centered).Ok());
    EXPECT_EQ(m_notes.str(), "");
    setenv("TAVOLIN_STUB_MODE", "none", 1);
    ASSERT_TRUE(desktop.SetWallpaper("/w/b.png", platform::Placement::Centered).Ok());
    ASSERT_TRUE(desktop.SetWallpaper("/w/c.png", platform::Placement::Tiled).Ok());
    const std::string notes = m_notes.str();
    EXPECT_NE(notes.find("keeps WallpaperMode=none"), std::string::npos) << notes;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 1) << notes;

    setenv("TAVOLIN_STUB_IGNORES", "1", 1);
    base::Status ignored = desktop.SetWallpaper("/w/d.png", platform::Placement::Tiled);
    ASSERT_FALSE(ignored.Ok());
    EXPECT_EQ(ignored.GetError().message, "pcmanfm-qt kept the wallpaper '/w/c.png' in its settings");
}

TEST_F(LxqtDesktopTest, ReportsAFailingOrMissingProgram) {
    desktops::LxqtDesktop desktop(m_notes);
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
