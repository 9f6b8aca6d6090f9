// Which files are pages, what picture a page shows, and where pages can be live.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compose/ScrollPage.h"
#include "platform/page/PageDesktop.h"
#include "platform/page/PageFile.h"

namespace {

// The suffix is matched without regard to case and must follow a dot directly, so ".html" alone
// counts, while "a.shtml", "a.htmlx", "a.html.jpg" and a bare "html" do not.
TEST(PageFileTest, PagesAreHtmlAndHtmFilesInAnyCase) {
    const struct {
        const char* path;
        bool page;
    } cases[] = {
        {"/w/wall.html", true},    {"/w/a.HTM", true},       {"/w/a.HtMl", true},
        {"/w/a.htm", true},        {".html", true},          {"/w/a.png", false},
        {"/w/a.html.jpg", false},  {"/w/html", false},       {"/w/a.htmlx", false},
        {"", false},               {"/w/a.shtml", false},     {"/w/写真.html", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page::IsPagePath(c.path), c.page) << c.path;
    }
}

// Whatever the image's name, the picture read back from the page the program writes is that
// image: the page's escapes are undone exactly.
TEST(PageFileTest, TheProgramsOwnPageGivesBackItsImagePath) {
    // Each name holds something the page has to escape: ampersands, quotes, angle brackets,
    // percent signs, "#", "?", an apostrophe, trailing blanks and control characters.
    // "%41%2F&amp;" comes back unchanged only if writing escapes it once and reading undoes
    // exactly that once, with no second decoding.
    const std::string paths[] = {
        "/home/u/写真/夏 の 海.jpg",
        "/w/a&b \"quoted\" <tag>.png",
        "/w/100% #1 ?.png",
        "/w/%41%2F&amp;.png",
        "/w/it's.png",
        "/w/ends in blanks.png  ",
        "/w/tab\tand\rbreak\n.png",
    };
    for (const std::string& path : paths) {
        const std::optional<std::string> text =
            compose::ScrollPageText({3000, 2000}, {1280, 1024}, path);
        ASSERT_TRUE(text);
        // The image paths are absolute, so the "/app" folder given for resolving relative names
        // plays no part in the result.
        EXPECT_EQ(page::PageBackgroundImage(*text, "/app"), path);
    }
}

// Relative names are resolved against "/pages", as in "sky.png" to "/pages/sky.png". Percent
// escapes and character references are decoded, and a query or fragment is dropped. A file URL
// counts only with no host or with "localhost", and other schemes give nothing. "<bodyx" is not a
// body tag, and a first body without a background is passed over for a later one. An unclosed
// value runs to the end of the text.
TEST(PageFileTest, BackgroundsOfHandWrittenPages) {
    const struct {
        const char* text;
        std::optional<std::string> image;
    } cases[] = {
        {"<BODY BACKGROUND='sky.png'>", "/pages/sky.png"},
        {"<body bgcolor=black background=sub/sky%20blue.png >", "/pages/sub/sky blue.png"},
        {"<body background=\"file:///srv/a%E5%86%99.png\">", "/srv/a写.png"},
        {"<body background=\"file://localhost/srv/a.png\">", "/srv/a.png"},
        {"<body background=\"/srv/a.png?v=2#top\">", "/srv/a.png"},
        {"<body background=\"&#x5199;&#30495;.png\">", "/pages/写真.png"},
        {"<body><p>no picture</p></body>", std::nullopt},
        {"<body background=\"\">", std::nullopt},
        {"<body background=\"http://example.invalid/a.png\">", std::nullopt},
        {"<body background=\"file://server/a.png\">", std::nullopt},
        {"<bodyx background=\"a.png\"><body>", std::nullopt},
        {"<body onload=\"x()\"><body background=\"b.png\">", "/pages/b.png"},
        {"<body background=\"unterminated.png", "/pages/unterminated.png"},
        {"", std::nullopt},
        {"<body", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page::PageBackgroundImage(c.text, "/pages"), c.image) << c.text;
    }
}

// The arguments are the session type, the Wayland display and the X display, any of which may be
// null. A "wayland" session type gives no page window even when an X display is set. An empty
// session type with a Wayland display and no X display also gives none. An unset session type with
// both displays gives a page window.
TEST(PageFileTest, OnlyX11SessionsHoldAPageWindow) {
    using page::PageSurface;
    const struct {
        const char* sessionType;
        const char* waylandDisplay;
        const char* display;
        PageSurface surface;
    } cases[] = {
        {"x11", nullptr, ":0", PageSurface::DesktopWindow},
        {"wayland", "wayland-0", ":0", PageSurface::None},  // Xwayland is no way under the desktop
        {"wayland", nullptr, nullptr, PageSurface::None},
        {"tty", nullptr, ":1", PageSurface::DesktopWindow},
        {nullptr, nullptr, ":0", PageSurface::DesktopWindow},
        {"", "wayland-0", nullptr, PageSurface::None},
        {nullptr, "wayland-0", ":0", PageSurface::DesktopWindow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page::PageSurfaceOfSession(c.sessionType, c.waylandDisplay, c.display), c.surface)
            << (c.sessionType ? c.sessionType : "-") << " " << (c.waylandDisplay ? c.waylandDisplay : "-");
    }
}

}  // namespace
