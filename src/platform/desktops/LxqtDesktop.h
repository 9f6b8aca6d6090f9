#pragma once

#include <iostream>
#include <string>

#include "platform/Desktop.h"

namespace desktops {

// LXQt's wallpaper: the desktop belongs to pcmanfm-qt, which takes a new wallpaper from a
// second instance of itself started with --set-wallpaper and --wallpaper-mode (an argument
// vector; no shell).
//
// pcmanfm-qt applies a mode only when it differs from the mode in its own settings, and never
// stores the mode it is given: its settings keep the mode they had ("none", its colour mode,
// unless the user chose another), are read at its start and written back at its end. So its
// colour mode cannot be asked for, and removal shows a black picture as large as the screen,
// which is black in every mode; a file rewritten under the same name (conv.bmp) is shown after
// the black picture, so pcmanfm-qt loads it anew. After each change pcmanfm-qt's settings file
// is read back: a different picture there is a refusal; a mode there other than the one given
// is said once on `notes`, since after pcmanfm-qt's restart it shows the picture that way
// (with "none", not at all). UI thread; each call waits for pcmanfm-qt, at most a few seconds.
class LxqtDesktop final : public platform::Desktop {
public:
    explicit LxqtDesktop(std::ostream& notes = std::cerr) : m_notes(notes) {}

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;

private:
    base::Status Show(const std::string& path, const std::string& mode);

    std::ostream& m_notes;
    std::string m_lastPath;
    bool m_toldMode = false;
};

}  // namespace desktops
