/*
 * Joins the layout table to the dialog code: both name a control by the constants below, so
 * renumbering one here changes both sides at once.
 */
#pragma once
// The main dialog's template and the ids of its controls.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_LOADCALC_DIALOG = 102;

using platform::dialogs::IDCANCEL;  // "退出"

// The numbers follow neither the screen order nor the table order, so a new control needs a check
// against the whole list for a free one.
inline constexpr int IDC_GROUP_COUNT = 1033;
inline constexpr int IDC_SPIN_GROUP_COUNT = 1030;
inline constexpr int IDC_VOLTAGE = 1014;
inline constexpr int IDC_KT = 1009;
inline constexpr int IDC_SPIN_KT = 1031;
inline constexpr int IDC_PREV_GROUP = 1034;
inline constexpr int IDC_NEXT_GROUP = 1015;
inline constexpr int IDC_GROUP_PARAMS = 1010;
inline constexpr int IDC_PS = 1035;
inline constexpr int IDC_CAPACITY_CALC = 1012;
inline constexpr int IDC_CAPACITY_EXPLAIN = 1013;
inline constexpr int IDC_KX = 1036;
inline constexpr int IDC_SPIN_KX = 1032;
inline constexpr int IDC_POWER_FACTOR = 1008;
inline constexpr int IDC_SPIN_POWER_FACTOR = 1037;
inline constexpr int IDC_CHOOSE_COEFFICIENT = 1011;
inline constexpr int IDC_THREE_PHASE = 1038;
inline constexpr int IDC_SINGLE_PHASE = 1039;
inline constexpr int IDC_SINGLE_PHASE_EXPLAIN = 1019;
inline constexpr int IDC_GROUP_RESULTS = 1064;
inline constexpr int IDC_PJS = 1020;
inline constexpr int IDC_QJS = 1021;
inline constexpr int IDC_SJS = 1022;
inline constexpr int IDC_IJS = 1023;
inline constexpr int IDC_CALCULATE = 1026;
inline constexpr int IDC_CLEAR = 1027;
inline constexpr int IDC_PRINT_DETAIL = 1028;
inline constexpr int IDC_READ_PARAMS = 1024;
inline constexpr int IDC_SAVE_PARAMS = 1025;
inline constexpr int IDC_HELP_BUTTON = 1066;
// The name list of the set-list dialog also has 1029; ids have to differ only within one dialog.
inline constexpr int IDC_OUTPUT_WORD_FILE = 1029;

// Returns a reference to a single shared, constant table that the caller does not own.
const platform::dialogs::DialogTemplate &mainDialogTemplate();

}  // namespace loadcalc
