#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace desktops {

// The wallpaper of a desktop that keeps its background in GSettings (GNOME, Cinnamon, MATE),
// written through GIO so the desktop's settings daemon (dconf) saves it and every process that
// watches the keys hears of it. Each call opens the schema anew and keeps nothing.
//
// dconf drops a write whose value equals the stored one, so a file rewritten under the same
// name (conv.bmp) would never reach the desktop: when the picture key already names the file,
// it is first emptied in a change of its own, then set again.
// UI thread.
class GSettingsDesktop : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;

protected:
    enum class PictureForm { FileUri, PlainPath };

    struct Keys {
        std::string schema;
        std::vector<std::string> pictureKeys;  // every key that names the picture
        PictureForm form = PictureForm::FileUri;
        bool hasNoneOption = true;  // picture-options knows 'none'
    };

    explicit GSettingsDesktop(Keys keys) : m_keys(std::move(keys)) {}

private:
    Keys m_keys;
};

}  // namespace desktops
