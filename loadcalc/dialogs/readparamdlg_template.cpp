/*
 * Lays out the set-list dialog: the name list on the left, with the confirm, cancel and delete
 * buttons in a column beside it.
 */
#include "loadcalc/dialogs/readparamdlg_template.h"

namespace loadcalc {

const platform::dialogs::DialogTemplate &readParamDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // Built once and shared; the list ends at 7 + 117 = 124, leaving 5 units before the buttons at
    // 129.
    static const DialogTemplate t{
        IDD_READ_PARAM_DIALOG,
        QStringLiteral("读入计算参数"),
        QStringLiteral("宋体"),
        9,
        187,
        141,
        {
            {IDOK, K::Button, QStringLiteral("确认"), 129, 16, 50, 14, DefaultButton},
            {IDCANCEL, K::Button, QStringLiteral("取消"), 129, 63, 50, 14},
            {IDC_PARAM_NAMES, K::ListBox, {}, 7, 19, 117, 116},
            {IDC_STATIC, K::Label, QStringLiteral("数据名称:"), 9, 8, 54, 8},
            {IDC_PARAM_DELETE, K::Button, QStringLiteral("删除"), 129, 110, 50, 14},
        },
    };
    return t;
}

}  // namespace loadcalc
