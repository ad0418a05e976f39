/*
 * Describes the capacity conversion dialog as data: caption, font, size, and one entry per control
 * with its id, kind, text, position and size. The table is built on the first call and shared by
 * later ones. The order of the entries matters as well as their contents, because radio grouping,
 * spin buttons and frames depend on it.
 */
#include "loadcalc/dialogs/capacitydlg_template.h"

#include "loadcalc/capacity.h"

namespace loadcalc {

const platform::dialogs::DialogTemplate &capacityDialogTemplate() {
    using namespace platform::dialogs;
    using K = ControlKind;
    // Under the Win32 auto-buddy rule an up-down control attaches to the control created just
    // before it, so the two spin entries must stay directly behind the edit fields they step.
    constexpr unsigned spin = AutoBuddy | ArrowKeys;
    // A function-local static lives until the program ends, so the returned reference stays valid
    // for a dialog that keeps it. GroupStart on the first radio button opens the group that the
    // duty index counts from. The two frames share IDC_STATIC, so they cannot be told apart by id;
    // CCapacityDlg finds them by type and lowers them behind the other controls.
    static const DialogTemplate t{
        IDD_CAPACITY_DIALOG,
        QStringLiteral("容量计算"),
        QStringLiteral("宋体"),
        9,
        276,
        179,
        {
            {IDOK, K::Button, QStringLiteral("确认"), 70, 158, 50, 14, DefaultButton},
            {IDCANCEL, K::Button, QStringLiteral("取消"), 148, 158, 50, 14},
            {IDC_DUTY_CONTINUOUS, K::Radio, QStringLiteral("长期和短时工作制"), 8, 10, 78, 12, GroupStart},
            {IDC_DUTY_INTERMITTENT, K::Radio, QStringLiteral("反复短时工作制"), 8, 44, 76, 12},
            {IDC_STATIC_PE, K::Label, QStringLiteral("额定容量Pe:"), 134, 12, 46, 10},
            {IDC_RATED_PE, K::Edit, {}, 180, 10, 60, 14},
            {IDC_STATIC_PE_KW, K::Label, QStringLiteral("kW"), 242, 14, 14, 8},
            {IDC_STATIC_GROUP_KIND, K::Label, QStringLiteral("用电设备组:"), 14, 66, 44, 10},
            {IDC_GROUP_KIND, K::Combo, {}, 58, 64, 76, 46, Plain, {kWeldingSets, kCraneMotors}},
            {IDC_STATIC_KNOWN_RATIO, K::Label, QStringLiteral("已知暂载率εe:"), 14, 88, 56, 12},
            {IDC_KNOWN_RATIO, K::Edit, {}, 72, 84, 38, 16},
            {IDC_SPIN_KNOWN_RATIO, K::UpDown, {}, 109, 85, 10, 14, spin},
            {IDC_STATIC_RATING, K::Label, QStringLiteral("已知额定容量Pe或Se:"), 128, 88, 78, 10},
            {IDC_RATING, K::Edit, {}, 206, 86, 50, 14},
            {IDC_STATIC_RATING_KW, K::Label, QStringLiteral("kW"), 256, 90, 12, 8},
            {IDC_STATIC_TARGET_RATIO, K::Label, QStringLiteral("换算暂载率ε:"), 14, 106, 56, 12},
            {IDC_TARGET_RATIO, K::Edit, {}, 72, 102, 38, 16},
            {IDC_STATIC_DUTY_COS, K::Label, QStringLiteral("功率因数Cosφ:"), 142, 106, 56, 12},
            {IDC_DUTY_COS, K::Edit, {}, 200, 102, 38, 16},
            {IDC_SPIN_DUTY_COS, K::UpDown, {}, 238, 103, 10, 14, spin},
            {IDC_STATIC_CONVERTED, K::Label, QStringLiteral("换算设备容量Ps:"), 15, 128, 64, 10},
            {IDC_CONVERTED_PS, K::Edit, {}, 85, 126, 50, 14, ReadOnly},
            {IDC_STATIC_CONVERTED_KW, K::Label, QStringLiteral("kW"), 137, 130, 14, 8},
            {IDC_CONVERT, K::Button, QStringLiteral("计算"), 176, 126, 60, 14},
            {IDC_STATIC, K::GroupBox, {}, 4, 0, 264, 28},
            {IDC_STATIC, K::GroupBox, {}, 4, 32, 266, 118},
        },
    };
    return t;
}

}  // namespace loadcalc
