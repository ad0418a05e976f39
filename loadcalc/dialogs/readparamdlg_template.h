#pragma once
// The set-list dialog's template and the ids of its controls.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_READ_PARAM_DIALOG = 137;

inline constexpr int IDC_PARAM_NAMES = 1029;   // the list of set names
inline constexpr int IDC_PARAM_DELETE = 1003;  // "删除"

const platform::dialogs::DialogTemplate &readParamDialogTemplate();

}  // namespace loadcalc
