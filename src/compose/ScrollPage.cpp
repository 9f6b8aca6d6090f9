#include "compose/ScrollPage.h"

#include <vector>

namespace compose {

namespace {

enum class Form { BorderWalk, Sideways, UpAndDown };

std::string Line(const std::string& text) { return text + "\r\n"; }
std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string PageImageReference(const std::string& imagePath) {
    std::string reference;
    reference.reserve(imagePath.size());
    const size_t trailingBlanks = imagePath.size() - (imagePath.find_last_not_of(' ') + 1);
    for (size_t i = 0; i < imagePath.size(); ++i) {
        const char c = imagePath[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (c == ' ' && i >= imagePath.size() - trailingBlanks)) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            reference += '%';
            reference += kHex[byte >> 4];
            reference += kHex[byte & 0x0f];
            continue;
        }
        switch (c) {
            case '%': reference += "%25"; break;
            case '#': reference += "%23"; break;
            case '?': reference += "%3F"; break;
            case '&': reference += "&amp;"; break;
            case '"': reference += "&quot;"; break;
            case '<': reference += "&lt;"; break;
            case '>': reference += "&gt;"; break;
            default: reference += c; break;
        }
    }
    return reference;
}

std::optional<std::string> ScrollPageText(Size image, Size desktop, const std::string& imagePath) {
    const int w = image.width;
    const int h = image.height;
    const int W = desktop.width;
    const int H = desktop.height;
    if (w <= 0 || h <= 0) return std::nullopt;  // nothing measurable to scroll
    Form form;
    if (w > W) {
        form = h > H ? Form::BorderWalk : Form::Sideways;
    } else if (h > H) {
        form = Form::UpAndDown;
    } else {
        return std::nullopt;
    }

    std::string page;
    page += Line("<html>");
    page += Line("<script language=\"JavaScript\">");
    if (form == Form::Sideways) page += Line("var dy = " + Number((3 * h - H) / 2 + (H - h) / h) + " ;");
    if (form == Form::UpAndDown) page += Line("var dx = " + Number((W - w) / w + (3 * w - W) / 2) + " ;");
    page += Line("var xcount = 0;");
    page += Line("var ycount = 0;");
    page += form == Form::UpAndDown ? Line("var xmax = 300;") : Line("var xmax = " + Number(w - W) + "; ");
    page += form == Form::Sideways ? Line("var ymax = 300;") : Line("var ymax = " + Number(h - H) + "; ");
    page += Line("function wallScroll(){");
    switch (form) {
        case Form::BorderWalk: page += Line("scroll(xcount,ycount);"); break;
        case Form::Sideways: page += Line("scroll(xcount,dy);"); break;
        case Form::UpAndDown: page += Line("scroll(dx,ycount);"); break;
    }
    page += Line("if( (xcount == 0) && (ycount !=ymax)){ycount++;} ");
    page += Line("if( (ycount == ymax) && (xcount != xmax)){xcount++;} ");
    page += Line("if( (xcount == xmax) && (ycount !=0) ){ycount--;} ");
    page += Line("if( (xcount != 0) && (ycount == 0) ){xcount--;} ");
    page += Line("timer = setTimeout(\"wallScroll()\",10);");
    page += Line("}");
    page += Line("</script>");
    page += Line("<body background= \"" + PageImageReference(imagePath) + "\"></body> ");
    page += Line("<body Onload=\"wallScroll()\"> ");
    page += Line("<table><tr>");
    int firstCell = form == Form::UpAndDown ? W + w : w;
    int secondCell = form == Form::Sideways ? H + h : h;
    page += Line("<td><img width=\"" + Number(firstCell) + "\" height=\"0\" ><br> ");
    page += Line("<td><img width=\"0\" height=\"" + Number(secondCell) + "\" ><br> ");
    page += Line("</td> ");
    page += Line("</tr></table> ");
    page += Line("</body> ");
    page += Line("</html> ");
    return page;
}

}  // namespace compose
