/*
 * Gives the controls ids whose numeric order is part of the contract, because
 * CCapacityDlg::UpdateControls enables and disables them by looping over id ranges.
 */
#pragma once
// The capacity conversion dialog's template and the ids of its controls.
#include "platform/dialogs/dlgtemplate.h"

namespace loadcalc {

inline constexpr int IDD_CAPACITY_DIALOG = 134;

inline constexpr int IDC_DUTY_CONTINUOUS = 1017;    // "长期和短时工作制", starts the group
inline constexpr int IDC_DUTY_INTERMITTENT = 1018;  // "反复短时工作制"
// 1040 to 1042 are the controls for the long-term and short-time duty, switched together.
inline constexpr int IDC_STATIC_PE = 1040;
inline constexpr int IDC_RATED_PE = 1041;
inline constexpr int IDC_STATIC_PE_KW = 1042;
// 1043 to 1059 belong to the repetitive duty. A new control for that half needs an id inside this
// run to be switched with it.
inline constexpr int IDC_STATIC_GROUP_KIND = 1043;
inline constexpr int IDC_GROUP_KIND = 1044;
inline constexpr int IDC_STATIC_KNOWN_RATIO = 1045;
inline constexpr int IDC_KNOWN_RATIO = 1046;
inline constexpr int IDC_SPIN_KNOWN_RATIO = 1047;
inline constexpr int IDC_STATIC_RATING = 1048;
inline constexpr int IDC_RATING = 1049;
inline constexpr int IDC_STATIC_RATING_KW = 1050;
inline constexpr int IDC_STATIC_TARGET_RATIO = 1051;
inline constexpr int IDC_TARGET_RATIO = 1052;
// 1053 to 1055 form a range within that one, disabled again for crane motors.
inline constexpr int IDC_STATIC_DUTY_COS = 1053;
inline constexpr int IDC_DUTY_COS = 1054;
inline constexpr int IDC_SPIN_DUTY_COS = 1055;
inline constexpr int IDC_STATIC_CONVERTED = 1056;
inline constexpr int IDC_CONVERTED_PS = 1057;
inline constexpr int IDC_STATIC_CONVERTED_KW = 1058;
inline constexpr int IDC_CONVERT = 1059;  // "计算"

const platform::dialogs::DialogTemplate &capacityDialogTemplate();

}  // namespace loadcalc
