#pragma once

#include "platform/desktops/GSettingsDesktop.h"

namespace desktops {

// Cinnamon: GNOME's keys under a schema of its own, without a dark picture.
class CinnamonDesktop final : public GSettingsDesktop {
public:
    CinnamonDesktop()
        : GSettingsDesktop({"org.cinnamon.desktop.background", {"picture-uri"}, PictureForm::FileUri, true}) {}
};

}  // namespace desktops
