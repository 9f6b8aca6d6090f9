#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"

namespace desktops {

// The wallpaper of a desktop that keeps its background in GSettings (GNOME, Cinnamon, MATE),
// written through GIO so the desktop's settings daemon (dconf) saves it and every process that
// watches the keys hears of it. Each call opens the schema anew and keeps nothing.
//
// dconf drops a write whose value equals the stored one, so a file rewritten under the same
// name (conv.bmp) would never reach the desktop: when the picture key already names the file,
// it is first emptied in a change of its own, then set again.
//
// These desktops stretch one picture across all monitors at most ('spanned'): given a picture
// per monitor, it composes them into one picture of the box around the monitors, each on its
// own monitor's area, and shows that spanned. Until it is told where to write that picture, the
// primary's picture shows on every monitor.
// UI thread.
class GSettingsDesktop : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    base::Status SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) override;

    // Pictures per monitor are decoded by `images` and composed into `file`.
    void SpanMonitorsIn(platform::ImageLibrary& images, std::string file) {
        m_images = &images;
        m_spannedFile = std::move(file);
    }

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
    // Shows the file with the value of picture-options; none: the desktop's plain black.
    base::Status Show(const std::string& path, const std::string& options);

    Keys m_keys;
    platform::ImageLibrary* m_images = nullptr;
    std::string m_spannedFile;
};

}  // namespace desktops
