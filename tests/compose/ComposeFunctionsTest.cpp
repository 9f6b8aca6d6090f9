/*
 * Checks the pure functions behind an apply: the scroll page text, how the image path is escaped
 * inside it, the shrink and fit-one-side sizes, and the choice between tiling and centring. Lines
 * and Page rebuild each expected page line by line, so ScrollPageText is compared word for word,
 * including trailing blanks, missing blanks and CRLF line ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/Geometry.h"
#include "compose/Placement.h"
#include "compose/ScrollPage.h"

namespace {

using compose::Size;

// Joins the lines with CRLF after each one, the last included.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The lines every form shares, around the form's own.
std::vector<std::string> Page(const std::vector<std::string>& head, const std::string& xmax, const std::string& ymax,
                              const std::string& scroll, const std::string& path, int firstCell, int secondCell) {
    std::vector<std::string> lines = {"<html>", "<script language=\"JavaScript\">"};
    lines.insert(lines.end(), head.begin(), head.end());
    std::vector<std::string> rest = {
        "var xcount = 0;",
        "var ycount = 0;",
        xmax,
        ymax,
        "function wallScroll(){",
        scroll,
        "if( (xcount == 0) && (ycount !=ymax)){ycount++;} ",
        "if( (ycount == ymax) && (xcount != xmax)){xcount++;} ",
        "if( (xcount == xmax) && (ycount !=0) ){ycount--;} ",
        "if( (xcount != 0) && (ycount == 0) ){xcount--;} ",
        "timer = setTimeout(\"wallScroll()\",10);",
        "}",
        "</script>",
        "<body background= \"" + path + "\"></body> ",
        "<body Onload=\"wallScroll()\"> ",
        "<table><tr>",
        "<td><img width=\"" + std::to_string(firstCell) + "\" height=\"0\" ><br> ",
        "<td><img width=\"0\" height=\"" + std::to_string(secondCell) + "\" ><br> ",
        "</td> ",
        "</tr></table> ",
        "</body> ",
        "</html> ",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(ScrollPage, TheThreeFormsWordForWord) {
    struct Case {
        const char* what;
        Size image;
        std::vector<std::string> expected;
    };
    const Size desktop{1280, 1024};
    const std::string path = "/home/u/壁紙/big.jpg";
    // In the border walk, xmax and ymax are the overhangs, 3000 - 1280 = 1720 and 2000 - 1024 =
    // 976. In the sideways forms the fixed axis gets ymax 300 and a second cell of desktop plus
    // image height, 1024 + 1024 = 2048 or 1024 + 301 = 1325. The up-and-down form mirrors this
    // with a first cell of 1280 + 1000 = 2280.
    const Case cases[] = {
        {"border walk", {3000, 2000},
         Page({}, "var xmax = 1720; ", "var ymax = 976; ", "scroll(xcount,ycount);", path, 3000, 2000)},
        {"sideways", {1536, 1024},
         Page({"var dy = 1024 ;"}, "var xmax = 256; ", "var ymax = 300;", "scroll(xcount,dy);", path, 1536, 2048)},
        {"up and down", {1000, 1500},
         Page({"var dx = 860 ;"}, "var xmax = 300;", "var ymax = 476; ", "scroll(dx,ycount);", path, 2280, 1500)},
        {"sideways, negative offset", {2000, 301},
         Page({"var dy = -58 ;"}, "var xmax = 720; ", "var ymax = 300;", "scroll(xcount,dy);", path, 2000, 1325)},
    };
    for (const Case& c : cases) {
        std::optional<std::string> page = compose::ScrollPageText(c.image, desktop, path);
        ASSERT_TRUE(page) << c.what;
        EXPECT_EQ(*page, Lines(c.expected)) << c.what;
    }
    // An empty head gives 2 opening lines plus 22 shared ones; each other form adds its one head
    // line.
    EXPECT_EQ(Page({}, "", "", "", "", 0, 0).size(), 24u) << "the border walk has 24 lines, the others 25";
}

TEST(ScrollPage, NoPageForAnImageThatFits) {
    // An image no larger than the desktop on either side, including 0 x 0 and a thin strip, gets
    // no page at all.
    for (Size image : {Size{1280, 1024}, Size{800, 600}, Size{0, 0}, Size{1280, 10}}) {
        EXPECT_FALSE(compose::ScrollPageText(image, {1280, 1024}, "/a.jpg")) << image.width << "x" << image.height;
    }
}

TEST(ScrollPage, ImagePathCannotBreakOutOfTheAttribute) {
    struct Case {
        const char* path;
        const char* reference;
    };
    // Quotes, angle brackets and ampersands become HTML entities; %, #, ? and control characters
    // are percent-encoded; non-ASCII letters, apostrophes and inner spaces pass unchanged.
    const Case cases[] = {
        {"/p/plain.jpg", "/p/plain.jpg"},
        {"/p/\"><script>alert(1)</script>.jpg", "/p/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;.jpg"},
        {"/p/a&b.jpg", "/p/a&amp;b.jpg"},
        {"/p/100%.jpg", "/p/100%25.jpg"},
        {"/p/#1?.jpg", "/p/%231%3F.jpg"},
        {"/p/日本 語's.jpg", "/p/日本 語's.jpg"},
        // Browsers drop blanks at a URL's end and tabs and line breaks anywhere in it.
        {"/p/a b.jpg  ", "/p/a b.jpg%20%20"},
        {"/p/t\tb\r\n\x7f.jpg", "/p/t%09b%0D%0A%7F.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose::PageImageReference(c.path), c.reference) << c.path;
        std::string page = *compose::ScrollPageText({3000, 2000}, {1280, 1024}, c.path);
        // The escaped path must appear inside the body's background attribute exactly, with the
        // line's trailing blank and CRLF.
        EXPECT_NE(page.find(std::string("<body background= \"") + c.reference + "\"></body> \r\n"), std::string::npos);
    }
}

TEST(Geometry, ScaledSizesTruncateAndNeverVanish) {
    struct Case {
        Size image;
        Size desktop;
        Size shrunk;
        Size fitted;
    };
    // Shrinking takes the smaller of the two scale ratios and fitting one side takes the larger,
    // truncating the other side. For 2299 x 1000 on 1920 x 1080 the width comes out 1919, one
    // short of the desktop. For 1 x 100000 the width would round down to 0 and is kept at 1, while
    // the fitted height reaches 192000000.
    const Case cases[] = {
        {{3000, 2000}, {1280, 1024}, {1280, 853}, {1536, 1024}},
        {{2000, 3000}, {1280, 1024}, {682, 1024}, {1280, 1920}},
        {{1000, 1500}, {1280, 1024}, {682, 1024}, {1280, 1920}},
        {{2299, 1000}, {1920, 1080}, {1919, 835}, {2482, 1080}},
        {{1281, 1024}, {1280, 1024}, {1280, 1023}, {1281, 1024}},
        {{1, 100000}, {1920, 1080}, {1, 1080}, {1920, 192000000}},
        {{2560, 2048}, {1280, 1024}, {1280, 1024}, {1280, 1024}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose::ShrinkToFitSize(c.image, c.desktop), c.shrunk) << c.image.width << "x" << c.image.height;
        EXPECT_EQ(compose::FitOneSideSize(c.image, c.desktop), c.fitted) << c.image.width << "x" << c.image.height;
    }
}

TEST(Placement, AreaRuleCentresOnlyAboveTheRate) {
    struct Case {
        int style;
        int cancelOrder;
        Size image;
        platform::Placement expected;
    };
    using platform::Placement;
    // These cases centre every style other than 1, whatever CancelOrder holds. Style 1 tiles
    // unless CancelOrder is on and the image covers more than the rate of the desktop's area, for
    // example 1024 x 768 = 786432 of 1310720, which is 60 %.
    const Case cases[] = {
        {0, 1, {4000, 4000}, Placement::Centered},
        {1, 0, {4000, 4000}, Placement::Tiled},
        {1, 1, {1024, 768}, Placement::Tiled},    // 60 %
        {1, 1, {1280, 768}, Placement::Tiled},    // 75 %: equal is not more
        {1, 1, {1200, 1000}, Placement::Centered},  // 91.55 %
        {1, 1, {0, 0}, Placement::Tiled},         // a page or no file
        {2, 0, {10, 10}, Placement::Centered},    // a style only a hand-edited file holds
        {-1, 1, {10, 10}, Placement::Centered},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose::ChoosePlacement(c.style, c.cancelOrder, 75, c.image, {1280, 1024}), c.expected)
            << "style " << c.style << " image " << c.image.width << "x" << c.image.height;
    }
}

// An area of exactly the rate is "not more": floating point puts these a hair above it.
TEST(Placement, AreaOfExactlyTheRateTiles) {
    struct Case {
        Size desktop;
        int rate;
        Size image;
    };
    // Each image is exactly the rate of the desktop: 704 x 1024 = 720896 = 55 % of 1310720. One
    // more row makes it larger than the rate, and so centred.
    const Case cases[] = {
        {{1280, 1024}, 55, {704, 1024}}, {{1280, 1024}, 55, {352, 2048}}, {{1920, 1080}, 28, {288, 2016}},
        {{1920, 1080}, 56, {567, 2048}}, {{1440, 900}, 56, {405, 1792}},  {{2560, 1440}, 28, {384, 2688}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose::ChoosePlacement(1, 1, c.rate, c.image, c.desktop), platform::Placement::Tiled)
            << c.image.width << "x" << c.image.height << " at " << c.rate;
        Size oneMore{c.image.width, c.image.height + 1};
        EXPECT_EQ(compose::ChoosePlacement(1, 1, c.rate, oneMore, c.desktop), platform::Placement::Centered)
            << oneMore.width << "x" << oneMore.height << " at " << c.rate;
    }
    // Sides far beyond any screen must not overflow the products.
    EXPECT_EQ(compose::ChoosePlacement(1, 1, 100, {2147483647, 2147483647}, {1, 1}), platform::Placement::Centered);
    // Squared sides of 2147483647 go beyond a 32-bit int, so these two cases require the area
    // products to be computed in a wider type to reach the right answers.
    EXPECT_EQ(compose::ChoosePlacement(1, 1, 100, {1, 1}, {2147483647, 2147483647}), platform::Placement::Tiled);
}

}  // namespace
