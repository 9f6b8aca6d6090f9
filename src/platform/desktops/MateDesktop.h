#pragma once

#include "platform/desktops/GSettingsDesktop.h"

namespace desktops {

// MATE names the picture by its plain path and has no 'none' placement: an empty file name
// shows the background colour.
class MateDesktop final : public GSettingsDesktop {
public:
    MateDesktop()
        : GSettingsDesktop({"org.mate.background", {"picture-filename"}, PictureForm::PlainPath, false}) {}
};

}  // namespace desktops
