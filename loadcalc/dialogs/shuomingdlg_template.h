#pragma once
// The explanation viewer's template and the id of its frame.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_SHUOMING_DIALOG = 141;

inline constexpr int IDC_EXPLAIN_FRAME = 1065;  // the frame the rich-text view fills

const platform::dialogs::DialogTemplate &explainDialogTemplate();

}  // namespace loadcalc
