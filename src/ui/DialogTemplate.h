#pragma once

#include <string>
#include <vector>

#include "ui/Types.h"
#include "ui/Window.h"

namespace ui {

// One control of a dialog template; position and size in dialog units.
struct ControlTemplate {
    int id = -1;
    WindowKind kind = WindowKind::Label;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT style = 0;  // WS_ and control styles; WS_CHILD | WS_VISIBLE are implied
    int resourceId = 0;  // the icon resource of an Icon
};

struct FontSpec {
    std::string face;
    int pointSize = 9;
};

// A dialog as data: caption, font, size in dialog units, styles and the controls in tab order.
struct DialogTemplate {
    int id = 0;
    std::string caption;
    FontSpec font;
    int cx = 0;
    int cy = 0;
    UINT style = 0;
    UINT exStyle = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* FindControl(int controlId) const {
        for (const ControlTemplate& control : controls) {
            if (control.id == controlId) return &control;
        }
        return nullptr;
    }
};

}  // namespace ui
