#pragma once
// The coefficient library dialog's template and the ids of its controls.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_COEFFICIENT_DIALOG = 133;

inline constexpr int IDC_LIBRARY_LIST = 1029;
inline constexpr int IDC_GROUP_NAME = 1000;
inline constexpr int IDC_DEMAND_TEXT = 1001;
inline constexpr int IDC_LIBRARY_COS = 1002;
inline constexpr int IDC_ADD_ROW = 1003;      // "加入"
inline constexpr int IDC_DELETE_ROW = 1004;   // "删除"
inline constexpr int IDC_REPLACE_ROW = 1005;  // "替换"
inline constexpr int IDC_ROW_UP = 1006;       // "↑"
inline constexpr int IDC_ROW_DOWN = 1007;     // "↓"

const platform::dialogs::DialogTemplate &coefficientDialogTemplate();

}  // namespace loadcalc
