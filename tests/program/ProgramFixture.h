#pragma once

#include <string>
#include <vector>

#include "TestApp.h"
#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/Messages.h"

namespace testing_support {

// Wallpaper files made in the test's directory, and the list file naming them.
struct Wallpapers {
    explicit Wallpapers(TempDir& dir) : m_dir(dir) {}

    // Creates the files (empty; only their existence matters to the list) and returns their paths.
    std::vector<std::string> Make(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            m_dir.Write("walls/" + name, "x");
            paths.push_back(m_dir.File("walls/" + name));
        }
        return paths;
    }

    // walllist.txt holding the paths, each followed by CR LF.
    void WriteList(const std::vector<std::string>& paths) const {
        std::string content;
        for (const std::string& path : paths) content += path + "\r\n";
        m_dir.Write("walllist.txt", content);
    }

    TempDir& m_dir;
};

// List box 1000 of the main window, where the user sees the list.
inline ui::ListBox ListBoxOf(CWallpaperDlg& window) { return ui::ListBox(window.GetDlgItem(res::IDC_LIST_WALL)); }
inline std::vector<std::string> ListItems(CWallpaperDlg& window) { return ListBoxOf(window).GetAllTexts(); }

}  // namespace testing_support
