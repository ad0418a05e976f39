#pragma once
// The set-name dialog's template and the id of its name field.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_SAVE_PARAM_DIALOG = 138;

inline constexpr int IDC_PARAM_NAME = 1000;

const platform::dialogs::DialogTemplate &saveParamDialogTemplate();

}  // namespace loadcalc
