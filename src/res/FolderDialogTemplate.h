/*
 * Ids of the folder choices panel. Its extension check boxes use the same numbers, 1025 to 1031,
 * as the extension boxes on the options sheet's first page.
 */
#pragma once

#include "ui/DialogTemplate.h"

namespace res {

inline constexpr int IDD_FOLDER_OPTIONS = 136;
inline constexpr int IDC_CHECK_BMP = 1025;
inline constexpr int IDC_CHECK_JPG = 1026;
inline constexpr int IDC_CHECK_JPEG = 1027;
inline constexpr int IDC_CHECK_GIF = 1028;
inline constexpr int IDC_CHECK_PNG = 1029;
inline constexpr int IDC_CHECK_HTML = 1030;
inline constexpr int IDC_CHECK_HTM = 1031;
inline constexpr int IDC_CHECK_SUBFOLDER = 1032;

// Template 136: the choices appended below the folder picker.
const ui::DialogTemplate& FolderDialogTemplate();

}  // namespace res
