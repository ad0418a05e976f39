/*
 * Describes the explanation dialog as constant data, built on the first call and returned by
 * reference to that one static object.
 */
#include "loadcalc/dialogs/shuomingdlg_template.h"

namespace loadcalc {

// The frame ends at 3 + 210 = 213, so it stays clear of the button starting at 220.
const platform::dialogs::DialogTemplate &explainDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // The caption is always replaced by the caller's.
    static const DialogTemplate t{
        IDD_SHUOMING_DIALOG,
        QStringLiteral("Dialog"),
        QStringLiteral("宋体"),
        9,
        314,
        239,
        {
            {IDOK, K::Button, QStringLiteral("返回"), 132, 220, 50, 14, DefaultButton},
            {IDC_EXPLAIN_FRAME, K::Frame, {}, 9, 3, 296, 210},
        },
    };
    return t;
}

}  // namespace loadcalc
