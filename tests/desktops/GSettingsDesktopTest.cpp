// GNOME, Cinnamon and MATE against the real GSettings: the installed schemas, the dconf
// settings daemon on a private session bus, and a home of its own (see private-session.sh).
// Keys are read back after each set and removal, through this process and through another.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktops/CinnamonDesktop.h"
#include "platform/desktops/FileUri.h"
#include "platform/desktops/GnomeDesktop.h"
#include "platform/desktops/MateDesktop.h"
#include "platform/streamimage/BmpWriter.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "TempDir.h"

namespace {

using platform::Placement;

// A name with blanks, '#', '%', '?', quotes and Japanese characters.
const std::string kHostile = "/home/ユーザー/写真 フォルダ/夏 #1 100% ?'\".bmp";

struct Profile {
    const char* name;
    std::function<std::unique_ptr<desktops::GSettingsDesktop>()> make;
    const char* schema;
    std::vector<std::string> pictureKeys;
    bool uri;
    bool hasNone;
    friend void PrintTo(const Profile& profile, std::ostream* out) { *out << profile.name; }
};

std::vector<Profile> Profiles() {
    return {
        {"GNOME", [] { return std::make_unique<desktops::GnomeDesktop>(); }, "org.gnome.desktop.background",
         {"picture-uri", "picture-uri-dark"}, true, true},
        {"Cinnamon", [] { return std::make_unique<desktops::CinnamonDesktop>(); }, "org.cinnamon.desktop.background",
         {"picture-uri"}, true, true},
        {"MATE", [] { return std::make_unique<desktops::MateDesktop>(); }, "org.mate.background",
         {"picture-filename"}, false, false},
    };
}

struct SettingsDeleter {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};

std::string Read(GSettings* settings, const char* key) {
    gchar* value = g_settings_get_string(settings, key);
    std::string text = value;
    g_free(value);
    return text;
}

// What another process reads from the settings daemon.
std::string ReadElsewhere(const std::string& schema, const std::string& key) {
    const std::string command = "gsettings get " + schema + " " + key;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
    return out;
}

class GSettingsDesktopTest : public ::testing::TestWithParam<Profile> {
protected:
    void SetUp() override {
        ASSERT_STREQ(g_getenv("GSETTINGS_BACKEND"), "dconf") << "run through private-session.sh";
        m_settings.reset(g_settings_new(GetParam().schema));
    }

    // Iterates GLib's main context until `done` holds; fails after a few seconds.
    bool WaitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::string Picture(const std::string& path) const {
        return GetParam().uri ? desktops::FileUri(path) : path;
    }

    std::unique_ptr<GSettings, SettingsDeleter> m_settings;
};

TEST_P(GSettingsDesktopTest, SetsThePictureAndPlacementInTheSettings) {
    const Profile& p = GetParam();
    std::unique_ptr<platform::Desktop> desktop = p.make();
    for (auto [placement, option] : {std::pair{Placement::Centered, "centered"}, std::pair{Placement::Tiled, "wallpaper"}}) {
        base::Status status = desktop->SetWallpaper(kHostile, placement);
        ASSERT_TRUE(status.Ok()) << status.GetError().message;
        for (const std::string& key : p.pictureKeys) {
            EXPECT_EQ(Read(m_settings.get(), key.c_str()), Picture(kHostile)) << key;
        }
        EXPECT_EQ(Read(m_settings.get(), "picture-options"), option);
    }
    if (p.uri) {
        // The URI names the very file, and another process reads the same value.
        gchar* decoded = g_filename_from_uri(Read(m_settings.get(), "picture-uri").c_str(), nullptr, nullptr);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(std::string(decoded), kHostile);
        g_free(decoded);
        EXPECT_EQ(ReadElsewhere(p.schema, "picture-uri"), "'" + desktops::FileUri(kHostile) + "'\n");
    }
}

TEST_P(GSettingsDesktopTest, RemovalShowsPlainBlack) {
    const Profile& p = GetParam();
    std::unique_ptr<platform::Desktop> desktop = p.make();
    ASSERT_TRUE(desktop->SetWallpaper("/w/a.png", Placement::Centered).Ok());
    base::Status status = desktop->SetWallpaper("", Placement::Tiled);
    ASSERT_TRUE(status.Ok()) << status.GetError().message;
    for (const std::string& key : p.pictureKeys) EXPECT_EQ(Read(m_settings.get(), key.c_str()), "") << key;
    EXPECT_EQ(Read(m_settings.get(), "picture-options"), p.hasNone ? "none" : "centered");
    EXPECT_EQ(Read(m_settings.get(), "color-shading-type"), "solid");
    EXPECT_EQ(Read(m_settings.get(), "primary-color"), "#000000");
}

// dconf tells no one of a write that changes nothing; a file rewritten under the same name
// must still reach the desktop as a change of the picture, ending on the file.
TEST_P(GSettingsDesktopTest, TheSameNameAgainIsAnnouncedAsAChange) {
    const Profile& p = GetParam();
    const std::string key = p.pictureKeys.front();
    std::unique_ptr<platform::Desktop> desktop = p.make();
    ASSERT_TRUE(desktop->SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());

    std::unique_ptr<GSettings, SettingsDeleter> listener(g_settings_new(p.schema));
    std::vector<std::string> heard;
    struct Context {
        std::vector<std::string>* heard;
        std::string key;
    } context{&heard, key};
    g_signal_connect(listener.get(), ("changed::" + key).c_str(),
                     G_CALLBACK(+[](GSettings* settings, const gchar* changed, gpointer data) {
                         auto* c = static_cast<Context*>(data);
                         c->heard->push_back(Read(settings, changed));
                     }),
                     &context);
    Read(listener.get(), key.c_str());  // GSettings announces only keys it has been asked for
    ASSERT_TRUE(WaitUntil([&] { return !g_main_context_pending(nullptr); }));
    heard.clear();

    ASSERT_TRUE(desktop->SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());
    ASSERT_TRUE(WaitUntil([&] { return !heard.empty() && heard.back() == Picture("/w/conv.bmp"); }))
        << "changes heard: " << heard.size();
    EXPECT_EQ(heard.front(), "");
    EXPECT_EQ(Read(m_settings.get(), key.c_str()), Picture("/w/conv.bmp"));
}

// A name that is not UTF-8: in a URI it is percent-encoded like any byte; as MATE's plain path
// GSettings cannot hold it, which is a reason, not a crash, and the old picture stays.
TEST_P(GSettingsDesktopTest, ANameThatIsNotUtf8) {
    const Profile& p = GetParam();
    std::unique_ptr<platform::Desktop> desktop = p.make();
    ASSERT_TRUE(desktop->SetWallpaper("/w/a.png", Placement::Tiled).Ok());
    const std::string latin1 = "/w/caf\xe9.png";
    base::Status status = desktop->SetWallpaper(latin1, Placement::Tiled);
    EXPECT_EQ(status.Ok(), p.uri);
    EXPECT_EQ(Read(m_settings.get(), p.pictureKeys.front().c_str()), Picture(p.uri ? latin1 : "/w/a.png"));
}

// What the settings daemon could not store is read back and told: here it cannot write its
// database, whose place a folder takes for the moment.
TEST_P(GSettingsDesktopTest, AValueTheDaemonCouldNotStoreIsAReason) {
    const Profile& p = GetParam();
    std::unique_ptr<platform::Desktop> desktop = p.make();
    ASSERT_TRUE(desktop->SetWallpaper("/w/a.png", Placement::Tiled).Ok());
    const std::string database = std::string(g_get_user_config_dir()) + "/dconf/user";
    ASSERT_EQ(std::rename(database.c_str(), (database + ".kept").c_str()), 0);
    ASSERT_EQ(mkdir(database.c_str(), 0700), 0);
    const base::Status status = desktop->SetWallpaper("/w/b.png", Placement::Centered);
    rmdir(database.c_str());
    ASSERT_EQ(std::rename((database + ".kept").c_str(), database.c_str()), 0);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.GetError().message.find("GSettings kept"), std::string::npos) << status.GetError().message;
    EXPECT_NE(status.GetError().message.find(Picture("/w/a.png")), std::string::npos) << status.GetError().message;
}

// A picture per monitor: the pictures composed into one across the box around the monitors,
// shown spanned; with one monitor, or with nowhere to compose, the primary's picture as usual.
TEST_P(GSettingsDesktopTest, PicturesPerMonitorAreComposedAndSpanned) {
    const Profile& p = GetParam();
    testing_support::TempDir dir;
    streamimage::StreamingImageLibrary images;
    const std::vector<std::uint8_t> pixels(16 * 12 * 4, 0x80);
    const std::string picture = dir.File("grey.bmp");
    ASSERT_TRUE(streamimage::WriteBmp(picture, 16, 12, pixels.data()).Ok());
    const std::vector<platform::MonitorWallpaper> two = {{picture, Placement::Centered, nullptr, {0, 0, 320, 200}},
                                                         {picture, Placement::Tiled, nullptr, {320, 0, 200, 320}}};

    std::unique_ptr<desktops::GSettingsDesktop> alone = p.make();
    ASSERT_TRUE(alone->SetMonitorWallpapers(two).Ok());
    EXPECT_EQ(Read(m_settings.get(), p.pictureKeys.front().c_str()), Picture(picture));
    EXPECT_EQ(Read(m_settings.get(), "picture-options"), "centered");

    std::unique_ptr<desktops::GSettingsDesktop> desktop = p.make();
    const std::string spanned = dir.File("conv-span.bmp");
    desktop->SpanMonitorsIn(images, spanned);
    for (int round = 0; round < 2; ++round) {  // the second time under a name already stored
        base::Status status = desktop->SetMonitorWallpapers(two);
        ASSERT_TRUE(status.Ok()) << status.GetError().message;
        for (const std::string& key : p.pictureKeys) EXPECT_EQ(Read(m_settings.get(), key.c_str()), Picture(spanned)) << key;
        EXPECT_EQ(Read(m_settings.get(), "picture-options"), "spanned");
        EXPECT_EQ(ReadElsewhere(p.schema, "picture-options"), "'spanned'\n");
        EXPECT_EQ(images.Measure(spanned), (platform::ImageSize{520, 320}));
    }

    ASSERT_TRUE(desktop->SetMonitorWallpapers({two.front()}).Ok());
    EXPECT_EQ(Read(m_settings.get(), p.pictureKeys.front().c_str()), Picture(picture));
    EXPECT_EQ(Read(m_settings.get(), "picture-options"), "centered");
}

INSTANTIATE_TEST_SUITE_P(Desktops, GSettingsDesktopTest, ::testing::ValuesIn(Profiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop whose schema is not installed is refused with a reason; the program goes on.
class AbsentDesktop final : public desktops::GSettingsDesktop {
public:
    AbsentDesktop() : GSettingsDesktop({"org.example.nothing.background", {"picture-uri"}, PictureForm::FileUri, true}) {}
};

TEST(GSettingsAbsentTest, AMissingSchemaIsAReasonNotACrash) {
    AbsentDesktop desktop;
    base::Status status = desktop.SetWallpaper("/w/a.png", Placement::Tiled);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.GetError().message.find("org.example.nothing.background"), std::string::npos);
}

struct UriCase {
    const char* path;
    const char* uri;
};

class FileUriTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(FileUriTest, EncodesEveryByteThatIsNotPlain) {
    const UriCase& c = GetParam();
    EXPECT_EQ(desktops::FileUri(c.path), c.uri);
    gchar* decoded = g_filename_from_uri(c.uri, nullptr, nullptr);
    ASSERT_NE(decoded, nullptr) << c.uri;
    EXPECT_EQ(std::string(decoded), c.path);
    g_free(decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileUriTest,
    ::testing::Values(UriCase{"/w/a.bmp", "file:///w/a.bmp"},
                      UriCase{"/w/a b#c%d?e.png", "file:///w/a%20b%23c%25d%3Fe.png"},
                      UriCase{"/写真/夏.jpg", "file:///%E5%86%99%E7%9C%9F/%E5%A4%8F.jpg"},
                      UriCase{"/w/'\"<>&;+=@:~_-.png", "file:///w/%27%22%3C%3E%26%3B%2B%3D%40%3A~_-.png"},
                      UriCase{"/w/\xff\xfe.bmp", "file:///w/%FF%FE.bmp"}));

}  // namespace
