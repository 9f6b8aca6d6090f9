// Where the program keeps its files: beside a copy of its own, else in the user's XDG folders;
// the folders made for them are the user's alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "TempDir.h"
#include "settings/FileLocations.h"

namespace {

using settings::DecideFileLocations;
using settings::FileLocations;
using settings::LocationFacts;

TEST(FileLocationsTest, BesideTheExecutableOrInTheUsersFolders) {
    const struct {
        const char* what;
        bool writable, settingsBeside, installed;
        const char* configHome;
        const char* cacheHome;
        const char* settingsFolder;
        const char* generatedFolder;
    } cases[] = {
        {"a build folder or a copy of its own", true, false, false, "", "", "/opt/t", "/opt/t"},
        {"a Tavolin.ini beside it, writable", true, true, false, "", "", "/opt/t", "/opt/t"},
        {"a Tavolin.ini beside it, read-only", false, true, true, "", "", "/opt/t", "/opt/t"},
        {"installed", false, false, true, "", "", "/home/u/.config/tavolin", "/home/u/.cache/tavolin"},
        {"installed, the XDG folders set", false, false, true, "/cfg", "/cch", "/cfg/tavolin", "/cch/tavolin"},
        {"installed, relative XDG folders ignored", false, false, true, "cfg", "cch", "/home/u/.config/tavolin",
         "/home/u/.cache/tavolin"},
        {"installed where the user may write (root, a prefix at home)", true, false, true, "", "",
         "/home/u/.config/tavolin", "/home/u/.cache/tavolin"},
        {"a read-only copy without the page program", false, false, false, "", "", "/home/u/.config/tavolin",
         "/home/u/.cache/tavolin"},
    };
    for (const auto& c : cases) {
        LocationFacts facts{"/opt/t/tavolin", "/opt/t", c.writable, c.settingsBeside, c.installed,
                            "/home/u",        c.configHome, c.cacheHome};
        const FileLocations locations = DecideFileLocations(facts);
        EXPECT_EQ(locations.settingsFolder, c.settingsFolder) << c.what;
        EXPECT_EQ(locations.generatedFolder, c.generatedFolder) << c.what;
        EXPECT_EQ(locations.besideExecutable, locations.settingsFolder == "/opt/t") << c.what;
        EXPECT_EQ(locations.executable, "/opt/t/tavolin") << c.what;
        const std::string config = c.configHome[0] == '/' ? c.configHome : "/home/u/.config";
        EXPECT_EQ(locations.AutostartEntry(), config + "/autostart/tavolin.desktop") << c.what;
    }
}

TEST(FileLocationsTest, EachFileInItsFolder) {
    const FileLocations locations{"/usr/bin/tavolin", "/c/tavolin", "/k/tavolin", "/c/autostart", false};
    EXPECT_EQ(locations.SettingsFile(), "/c/tavolin/Tavolin.ini");
    EXPECT_EQ(locations.ListFile(), "/c/tavolin/walllist.txt");
    EXPECT_EQ(locations.ConvertedFile(), "/k/tavolin/conv.bmp");
    EXPECT_EQ(locations.PageFile(), "/k/tavolin/wall.html");
    EXPECT_EQ(locations.SpannedFile(), "/k/tavolin/conv-span.bmp");
    EXPECT_EQ(locations.AutostartEntry(), "/c/autostart/tavolin.desktop");
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

TEST(FileLocationsTest, TheUsersFoldersAreMadeForTheUserAloneAndNothingBesideACopyOfItsOwn) {
    testing_support::TempDir home;
    LocationFacts installed{home.File("bin/tavolin"), home.File("bin"), false, false, true, home.Path(), "", ""};
    const FileLocations locations = DecideFileLocations(installed);
    ASSERT_TRUE(settings::MakeProgramFolders(locations));
    EXPECT_EQ(ModeOf(home.File(".config")), 0700u);
    EXPECT_EQ(ModeOf(home.File(".config/tavolin")), 0700u);
    EXPECT_EQ(ModeOf(home.File(".cache/tavolin")), 0700u);
    EXPECT_EQ(ModeOf(home.File(".config/autostart")), 0u) << "made only when an entry is written";

    testing_support::TempDir copy;
    const FileLocations beside =
        FileLocations::AllIn(copy.File("missing/tavolin"), copy.File("missing"), copy.File("autostart"));
    ASSERT_TRUE(settings::MakeProgramFolders(beside));
    EXPECT_EQ(ModeOf(copy.File("missing")), 0u);
}

}  // namespace
