/*
 * Describes the coefficient library dialog as data, built once on the first call and shared
 * afterwards. The list takes the upper left, the five row buttons a column to its right, and the
 * fields for one row the space below.
 */
#include "loadcalc/dialogs/coefficientdlg_template.h"

namespace loadcalc {

const platform::dialogs::DialogTemplate &coefficientDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // The labels share IDC_STATIC because no code looks them up, whereas the list, fields and row
    // buttons have ids of their own, by which CCoefficientDlg finds them. The returned reference
    // stays valid until the program ends.
    static const DialogTemplate t{
        IDD_COEFFICIENT_DIALOG,
        QStringLiteral("需用系数和功率因数选择"),
        QStringLiteral("宋体"),
        9,
        344,
        189,
        {
            {IDOK, K::Button, QStringLiteral("确认"), 106, 166, 50, 14, DefaultButton},
            {IDCANCEL, K::Button, QStringLiteral("取消"), 182, 166, 50, 14},
            {IDC_LIBRARY_LIST, K::ListView, {}, 4, 6, 294, 106},
            {IDC_STATIC, K::Label, QStringLiteral("用电设备组名称:"), 40, 120, 64, 10},
            {IDC_GROUP_NAME, K::Edit, {}, 104, 118, 178, 14},
            {IDC_STATIC, K::Label, QStringLiteral("需用因数:"), 42, 142, 38, 10},
            {IDC_DEMAND_TEXT, K::Edit, {}, 80, 140, 40, 14},
            {IDC_STATIC, K::Label, QStringLiteral("功率因数:"), 138, 142, 38, 10},
            {IDC_LIBRARY_COS, K::Edit, {}, 176, 140, 40, 14},
            {IDC_ADD_ROW, K::Button, QStringLiteral("加入"), 304, 14, 34, 12},
            {IDC_DELETE_ROW, K::Button, QStringLiteral("删除"), 304, 34, 34, 12},
            {IDC_REPLACE_ROW, K::Button, QStringLiteral("替换"), 304, 54, 34, 12},
            {IDC_ROW_UP, K::Button, QStringLiteral("↑"), 304, 74, 34, 12},
            {IDC_ROW_DOWN, K::Button, QStringLiteral("↓"), 304, 94, 34, 12},
        },
    };
    return t;
}

}  // namespace loadcalc
