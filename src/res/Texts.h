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
inline constexpr const char* kSettingsFileUnreadable = "設定ファイルを読み込めませんでした";

// `tavolin --help`.
inline constexpr const char* kCommandLineHelp =
    "使い方 / Usage: tavolin [option]\n"
    "\n"
    "オプションなしで Tavolin を起動します。起動中ならそのウィンドウを表示します。\n"
    "Without an option Tavolin starts; when it already runs, its window is shown.\n"
    "\n"
    "次のオプションは起動中の Tavolin に送られ、ホットキーと同じ働きをします:\n"
    "These options go to the running Tavolin and do what its hot keys do:\n"
    "  --next               次の壁紙                  next wallpaper\n"
    "  --previous           前の壁紙                  previous wallpaper\n"
    "  --toggle-timer       タイマー停止／再開        stop or resume the timer\n"
    "  --remove             壁紙はがす                remove the wallpaper\n"
    "  --remove-stop-timer  壁紙はがす＋タイマー停止  remove the wallpaper and stop the timer\n"
    "  --show               ウィンドウを表示          show the main window\n"
    "  --quit               終了                      quit\n"
    "  -h, --help           この説明                  this help\n"
    "\n"
    "終了ステータス: 0 受け付けられた、1 起動中の Tavolin がない、2 オプションの誤り。\n"
    "Exit status: 0 the running Tavolin took the command, 1 none runs, 2 a wrong option.\n"
    "デスクトップのショートカット設定でキーに割り当てられます。\n"
    "Bind them to keys in the desktop's shortcut settings.\n";

// The options sheet.
inline constexpr const char* kOptionsCaption = "詳細設定";
inline constexpr const char* kSettingsFileUnwritable = "設定ファイルを保存できませんでした";
inline constexpr const char* kWatchDirChangeAfterRestart = "フォルダ監視の変更は再起動後に有効になります";
inline constexpr const char* kStartAtLoginUnwritable = "ログイン時の起動を設定できませんでした";
// The actions of hot keys 1 to 5, as the hot key page labels them.
inline constexpr const char* kHotKeyActions[] = {"次の壁紙", "前の壁紙", "タイマー停止", "壁紙はがす",
                                                 "壁紙はがす＋タイマー停止"};
// After OK, for the hot keys that were stored but cannot take effect: the heading, then one
// line per action with its combination and one of the reasons.
inline constexpr const char* kHotKeysNotWorking = "次のホットキーは働きません（設定は保存されました）。";
inline constexpr const char* kHotKeyTaken = "ほかのプログラムが使っています";
inline constexpr const char* kHotKeyKeptBySystem = "システムが画面の切り替えに使うため、押しても届きません";
inline constexpr const char* kHotKeyNoSuchKey = "このキーボードにないキーです";
inline constexpr const char* kHotKeyUnavailable = "ホットキーを登録できませんでした";

// The program's file names.
inline constexpr const char* kSettingsFile = "Tavolin.ini";
inline constexpr const char* kListFile = "walllist.txt";
inline constexpr const char* kConvertedFile = "conv.bmp";
inline constexpr const char* kPageFile = "wall.html";
// The pictures of all monitors composed into one, for desktops that span one picture across them.
inline constexpr const char* kSpannedFile = "conv-span.bmp";

}  // namespace res::text
