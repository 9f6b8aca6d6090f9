#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace desktops {

// The id of our Plasma wallpaper plugin for pages, the name of its package folder.
inline constexpr char kPlasmaPagePlugin[] = "tavolin.page";

// One file of the package: its path inside the package folder and its bytes.
struct PackageFile {
    const char* path;
    std::string_view content;
};

// The package's files as this program carries them (made at build time from the folder
// tavolin.page beside this header).
std::span<const PackageFile> PlasmaPagePackageFiles();

// The folders Plasma looks in for wallpaper packages, under plasma/wallpapers: the user's
// data folder first, then the system's.
struct DataFolders {
    std::string user;                 // XDG_DATA_HOME, else ~/.local/share
    std::vector<std::string> system;  // XDG_DATA_DIRS, else /usr/local/share and /usr/share
};
DataFolders ReadDataFolders();

// Makes our page plugin one that Plasma finds. A copy in the user's folder is brought up to
// date with this program's files (Plasma takes the user's copy first); without one, a copy
// installed with the program in a system folder serves; without either, the package is
// written into the user's folder.
base::Status ProvidePlasmaPagePackage(const DataFolders& folders);

}  // namespace desktops
