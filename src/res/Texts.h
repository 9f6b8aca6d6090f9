#pragma once

// The program's fixed texts, as the user sees them.
namespace res::text {

inline constexpr const char* kProgramName = "Tavolin";
inline constexpr const char* kAboutMenuItem = "バージョン情報 Tavolin";
inline constexpr const char* kFolderWithSubfolders = "壁紙フォルダ - (サブフォルダを含む)";
inline constexpr const char* kFolderWithoutSubfolders = "壁紙フォルダ - (サブフォルダを含まない)";
inline constexpr const char* kStatusTimerRunning = "ステータス - (タイマー起動中)";
inline constexpr const char* kStatusTimerStopped = "ステータス - (タイマー停止中)";
inline constexpr const char* kAddStyleError = "ファイル追加スタイルエラー";
inline constexpr const char* kListFileUnreadable = "壁紙リストファイルを読み込めませんでした";
inline constexpr const char* kListFileUnwritable = "壁紙リストファイルを保存できませんでした";
inline constexpr const char* kOutOfMemory = "メモリ不足エラーです。";
inline constexpr const char* kSettingsFileUnreadable = "設定ファイルを読み込めませんでした";

// File names beside the executable.
inline constexpr const char* kSettingsFile = "Tavolin.ini";
inline constexpr const char* kListFile = "walllist.txt";
inline constexpr const char* kConvertedFile = "conv.bmp";
inline constexpr const char* kPageFile = "wall.html";

}  // namespace res::text
