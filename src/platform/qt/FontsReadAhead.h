#pragma once

#include <thread>

namespace qtview {

// Reads the system's font configuration on a thread of its own while the start-up goes on
// (loading the display plugin, opening the display). The first window's text needs it; read
// then, on the UI thread, it would hold up everything after it, the start-up wallpaper
// included. The configuration is the library's one shared copy, so Qt finds it read.
class FontsReadAhead {
public:
    FontsReadAhead();
    ~FontsReadAhead();
    FontsReadAhead(const FontsReadAhead&) = delete;
    FontsReadAhead& operator=(const FontsReadAhead&) = delete;

private:
    std::thread m_reader;
};

}  // namespace qtview
