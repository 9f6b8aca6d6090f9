#pragma once

#include "platform/desktops/GSettingsDesktop.h"

namespace desktops {

// GNOME (and the desktops built on its settings: Budgie, Unity, Pantheon). Dark mode shows
// picture-uri-dark, so both URIs are set.
class GnomeDesktop final : public GSettingsDesktop {
public:
    GnomeDesktop()
        : GSettingsDesktop({"org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"},
                            PictureForm::FileUri, true}) {}
};

}  // namespace desktops
