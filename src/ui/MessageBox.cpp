/*
 * Builds and runs a modal message box. The dialog is sized from the text's widest line and its
 * line count, and it holds a label and one centred OK default button. It is owned by the given
 * window's top-level window, or else by the runtime's active owner. The type argument is ignored.
 */
#include "ui/MessageBox.h"

#include <algorithm>

#include "ui/Dialog.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace ui {

namespace {

// Rough width of a text in dialog units: half-width bytes count 4, each other character 8.
int TextWidth(const std::string& line) {
    int width = 0;
    // The text is read as UTF-8: each continuation byte (10xxxxxx) adds nothing, so each multibyte
    // character counts 8 once. Example: "Aあ" gives 4 + 8 = 12.
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) {
            width += 4;
        } else if ((byte & 0xC0) != 0x80) {
            width += 8;
        }
    }
    return width;
}

DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption) {
    int lines = 1;
    int widest = 0;
    size_t start = 0;
    while (true) {
        // On the last line find returns npos, so substr takes the rest of the text.
        size_t end = text.find('\n', start);
        widest = std::max(widest, TextWidth(text.substr(start, end - start)));
        if (end == std::string::npos) break;
        ++lines;
        start = end + 1;
    }
    int textWidth = std::clamp(widest, 60, 320);
    // Width is clamped to 60..320, and each full 320 units of the widest line add one 8-unit line
    // for wrapping. Example: widest 700 gives width 320 and 16 extra units.
    int textHeight = lines * 8 + (widest > 320 ? (widest / 320) * 8 : 0);
    DialogTemplate t;
    t.id = kMessageBoxTemplateId;
    t.caption = caption;
    t.font = {"MS UI Gothic", 9};
    t.cx = textWidth + 28;
    // The text sits at y 14 and the button at textHeight + 24 with height 14, which leaves 8 units
    // below the button.
    t.cy = textHeight + 46;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    t.controls.push_back({kMessageBoxTextId, WindowKind::Label, text, 14, 14, textWidth, textHeight, 0, 0});
    t.controls.push_back({IDOK, WindowKind::DefPushButton, "OK", (t.cx - 50) / 2, textHeight + 24, 50, 14,
                          WS_TABSTOP, 0});
    return t;
}

}  // namespace

DialogResult MessageBox(const std::string& text, UINT /*type*/, Window* owner) {
    Runtime& runtime = Runtime::Current();
    Window* parent = owner ? &owner->GetTopLevel() : runtime.ActiveOwner();
    Dialog box(MessageBoxTemplate(text, runtime.AppCaption()), parent);
    DialogResult result = box.DoModal();
    // Cancel, as from Esc or the close box, is reported as IDOK because OK is the only button.
    return result == IDCANCEL ? IDOK : result;
}

}  // namespace ui
