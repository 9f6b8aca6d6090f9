#pragma once

#include <cstdint>

namespace ui {

// The value types every message carries. They keep the widths the program's handlers assume:
// parameters wide enough to hold a pointer, results signed.
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

// A window's identity across threads. Handles are never reused within a run, so a message
// for a window that has gone can be recognised and dropped.
using WindowHandle = std::uint64_t;
inline constexpr WindowHandle kNoWindow = 0;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The proposed position handed to WM_WINDOWPOSCHANGING; a handler may clear SWP_SHOWWINDOW
// from `flags` to keep the window hidden.
struct WINDOWPOS {
    WindowHandle hwnd = kNoWindow;
    UINT flags = 0;
};

constexpr WORD LoWord(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HiWord(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MakeWParam(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
constexpr LPARAM MakeLParam(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
}

}  // namespace ui
