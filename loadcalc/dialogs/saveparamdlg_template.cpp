/*
 * Lays out the set-name dialog: a prompt, one edit field and two buttons.
 */
#include "loadcalc/dialogs/saveparamdlg_template.h"

namespace loadcalc {

const platform::dialogs::DialogTemplate &saveParamDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // Built on the first call and then shared; the field is centred, with 22 units free on both
    // sides, as 22 + 143 + 22 = 187.
    static const DialogTemplate t{
        IDD_SAVE_PARAM_DIALOG,
        QStringLiteral("保存计算参数"),
        QStringLiteral("宋体"),
        9,
        187,
        89,
        {
            {IDOK, K::Button, QStringLiteral("确认"), 35, 67, 50, 14, DefaultButton},
            {IDCANCEL, K::Button, QStringLiteral("取消"), 101, 67, 50, 14},
            {IDC_STATIC, K::Label, QStringLiteral("请输入保存数据名称:"), 7, 13, 102, 8},
            {IDC_PARAM_NAME, K::Edit, {}, 22, 37, 143, 14},
        },
    };
    return t;
}

}  // namespace loadcalc
