// The one picture composed for desktops that span a picture across their monitors: each
// monitor's picture on its own area, placed as on that monitor alone, black where no monitor is.

#include "platform/desktops/SpannedPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/streamimage/BmpWriter.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

using platform::MonitorArea;
using platform::Placement;

struct Colour {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
    friend void PrintTo(const Colour& c, std::ostream* out) {
        *out << "rgb(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
    }
};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kRed{0, 0, 255};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{255, 0, 0};
constexpr Colour kWhite{255, 255, 255};

using Painter = std::function<Colour(int x, int y)>;

// Rows bottom first, as BMPs and converted pictures hold them; the fourth byte is left 0, which
// the composed picture must not take over.
std::vector<std::uint8_t> BottomUp(int width, int height, const Painter& paint) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = paint(x, y);
            std::uint8_t* p = pixels.data() + (std::size_t(height - 1 - y) * width + x) * 4;
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    return pixels;
}

class SpannedPictureTest : public ::testing::Test {
protected:
    std::string Picture(const std::string& name, int width, int height, const Painter& paint) {
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(streamimage::WriteBmp(path, width, height, BottomUp(width, height, paint).data()).Ok());
        return path;
    }

    desktops::SpannedPicture Compose(const std::vector<platform::MonitorWallpaper>& wallpapers) {
        base::Result<desktops::SpannedPicture> composed = desktops::ComposeSpannedPicture(wallpapers, m_images);
        EXPECT_TRUE(composed.Ok()) << composed.GetError().message;
        return composed ? std::move(composed.Value()) : desktops::SpannedPicture{};
    }

    // The composed pixel at a point of the desktop; every pixel's fourth byte is 255.
    static Colour At(const desktops::SpannedPicture& picture, int x, int y) {
        const MonitorArea& box = picture.box;
        const std::uint8_t* p =
            picture.bottomUpPixels.data() + (std::size_t(box.y + box.height - 1 - y) * box.width + (x - box.x)) * 4;
        EXPECT_EQ(p[3], 255) << x << "," << y;
        return Colour{p[0], p[1], p[2]};
    }

    testing_support::TempDir m_dir;
    streamimage::StreamingImageLibrary m_images;
};

// A wide primary on the left, a tall monitor to its right and lower: the box around them holds
// two corners no monitor shows.
constexpr MonitorArea kWide{0, 0, 40, 30};
constexpr MonitorArea kTall{40, 10, 20, 40};

TEST_F(SpannedPictureTest, EachMonitorShowsItsPictureInItsOwnArea) {
    // A small red picture centred on the wide monitor; a tile of blue and green on the tall one.
    const std::string red = Picture("red.bmp", 10, 6, [](int, int) { return kRed; });
    const std::string tile = Picture("tile.bmp", 8, 8, [](int x, int y) { return x < 4 && y < 4 ? kBlue : kGreen; });
    const desktops::SpannedPicture picture =
        Compose({{red, Placement::Centered, nullptr, kWide}, {tile, Placement::Tiled, nullptr, kTall}});
    ASSERT_EQ(picture.box, (MonitorArea{0, 0, 60, 50}));
    ASSERT_EQ(picture.bottomUpPixels.size(), 60u * 50u * 4u);

    const struct {
        int x;
        int y;
        Colour colour;
    } cases[] = {
        {15, 12, kRed},   {24, 17, kRed},    {14, 12, kBlack}, {25, 17, kBlack}, {0, 0, kBlack},  // the wide one
        {40, 10, kBlue},  {43, 13, kBlue},   {44, 10, kGreen}, {48, 10, kBlue},  {40, 18, kBlue},
        {59, 49, kGreen}, {56, 42, kBlue},                                                        // the tall one
        {10, 40, kBlack}, {39, 49, kBlack},  {50, 5, kBlack},  {59, 0, kBlack},                   // no monitor
    };
    for (const auto& c : cases) EXPECT_EQ(At(picture, c.x, c.y), c.colour) << c.x << "," << c.y;
}

// A picture larger than its monitor is cropped around its middle and never reaches the other
// monitor; a converted picture is placed from its pixels, without reading its file.
TEST_F(SpannedPictureTest, LargePicturesAreCroppedToTheirMonitor) {
    const std::string split = Picture("split.bmp", 80, 50, [](int x, int) { return x < 40 ? kRed : kBlue; });
    const std::vector<std::uint8_t> white = BottomUp(kTall.width, kTall.height, [](int, int) { return kWhite; });
    auto pixels = std::shared_ptr<const std::uint8_t>(white.data(), [](const std::uint8_t*) {});
    const platform::ConvertedPicture converted{kTall.width, kTall.height, pixels};
    const desktops::SpannedPicture picture = Compose(
        {{split, Placement::Centered, nullptr, kWide}, {m_dir.File("absent.bmp"), Placement::Centered, &converted, kTall}});
    EXPECT_EQ(At(picture, 0, 0), kRed);
    EXPECT_EQ(At(picture, 19, 29), kRed);
    EXPECT_EQ(At(picture, 20, 0), kBlue);
    EXPECT_EQ(At(picture, 39, 29), kBlue);
    EXPECT_EQ(At(picture, 20, 35), kBlack) << "below the wide monitor";
    for (const auto& [x, y] : {std::pair{40, 10}, {59, 49}, {50, 30}}) EXPECT_EQ(At(picture, x, y), kWhite) << x << "," << y;
}

// A page (no picture) leaves its monitor black; a file that cannot be read, a monitor not
// known, or monitors too far apart for one picture make no picture at all.
TEST_F(SpannedPictureTest, PagesAreBlackAndUnreadableFilesAreRefused) {
    const std::string red = Picture("red.bmp", 40, 30, [](int, int) { return kRed; });
    m_dir.Write("wall.html", "<html></html>");
    const desktops::SpannedPicture picture =
        Compose({{red, Placement::Centered, nullptr, kWide}, {m_dir.File("wall.html"), Placement::Tiled, nullptr, kTall}});
    EXPECT_EQ(At(picture, 5, 5), kRed);
    EXPECT_EQ(At(picture, 50, 30), kBlack);

    const std::vector<std::vector<platform::MonitorWallpaper>> refused = {
        {{red, Placement::Centered, nullptr, kWide}, {m_dir.File("missing.png"), Placement::Centered, nullptr, kTall}},
        {{red, Placement::Centered, nullptr, kWide}, {red, Placement::Centered, nullptr, {}}},
        {{red, Placement::Centered, nullptr, kWide}, {red, Placement::Centered, nullptr, {40000, 40000, 10, 10}}},
        {},
    };
    for (const auto& wallpapers : refused) {
        EXPECT_FALSE(desktops::ComposeSpannedPicture(wallpapers, m_images).Ok()) << wallpapers.size();
    }
}

}  // namespace
